/*
 * Loads the real course scenes and checks that their obstacles are built the way the runner
 * expects, then plays the runner against two of them. The scene tests only load and inspect. The
 * play tests use RunnerOnTheRun, which opens an offline room, loads the run, waits for the runner
 * to appear and takes over its state; a test then puts the runner before a piece, lets time pass
 * and reads the state, where 1 is running and 2 is dead. Trap state is kept between two placements
 * in one test, and the second half of each play test depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/levels/BetController.h"
#include "game/match/PlayerStates_1.h"
#include "game/obstacles/Molot_1.h"
#include "game/obstacles/PillarRotate.h"
#include "game/obstacles/circularka2.h"
#include "game/obstacles/kamenuka_razlom.h"
#include "game/obstacles/plastina_verh_vniz1.h"
#include "game/obstacles/spikes.h"
#include "net/sync/NetworkSession.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {
namespace {

template <class T>
std::vector<T*> All(App& app) {
  return app.scenes().FindObjectsOfType<T>(true);
}

// Picks the piece with the smallest world z, the first one met by a runner heading towards +z.
// Gives null when the scene has none, because min_element would return the end iterator, which
// must not be dereferenced.
template <class T>
T* FirstAlongTheCourse(App& app) {
  std::vector<T*> all = All<T>(app);
  if (all.empty()) return nullptr;
  return *std::min_element(all.begin(), all.end(), [](T* a, T* b) {
    return a->transform().position().z < b->transform().position().z;
  });
}

// The obstacle run and the race course, as the build list builds them.
class CoursePieces : public ::testing::TestWithParam<const char*> {};

TEST_P(CoursePieces, CarryTheRealTrapsWithTheirPartsWhereTheRunnerLooksForThem) {
  App app{romp::test::QuietApp("course-pieces")};
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(std::string_view(GetParam())));
  std::vector<spikes*> traps = All<spikes>(app);
  ASSERT_FALSE(traps.empty());
  for (spikes* trap : traps) {
    GameObject& o = trap->gameObject();
    // Fatal on purpose: the next lines index children 0 and 1.
    ASSERT_GE(o.childCount(), 2u);
    EXPECT_TRUE(o.GetChild(0)->CompareTag(Tags::kSpikes)) << "the plate the runner touches";
    EXPECT_TRUE(o.GetChild(1)->CompareTag(Tags::kTrap)) << "the block that kills";
    EXPECT_LT(trap->defaultPose().y, 0) << "at rest under the floor";
  }
  std::vector<kamenuka_razlom*> stones = All<kamenuka_razlom>(app);
  ASSERT_FALSE(stones.empty());
  for (kamenuka_razlom* stone : stones) {
    EXPECT_FALSE(stone->enabled()) << "until touched";
    EXPECT_TRUE(stone->gameObject().CompareTag(Tags::kCrack));
    EXPECT_NE(stone->gameObject().GetComponent<BoxCollider>(), nullptr);
    for (const auto& f : stone->fragments) EXPECT_TRUE(f.Get()) << "four fragments";
  }
  EXPECT_FALSE(All<plastina_verh_vniz1>(app).empty());
  EXPECT_FALSE(All<circularka2>(app).empty());
  EXPECT_FALSE(All<PillarRotate>(app).empty());
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

// Each scene name becomes a test case of its own with a fresh App, so the error count at the end
// belongs to that scene alone.
INSTANTIATE_TEST_SUITE_P(RunAndRace, CoursePieces, ::testing::Values("LevelRun", "CourseRace"));

TEST(RunCourseHammers, AreDistanceGatedObstacleHammersWithTheirOwnStartDelays) {
  App app{romp::test::QuietApp("run-hammers")};
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(std::string_view("LevelRun")));
  std::vector<Molot_1*> hammers = All<Molot_1>(app);
  // Also guards the read of hammers[0] below.
  ASSERT_GE(hammers.size(), 5u);
  float firstDelay = hammers[0]->ojidanie;
  bool differ = false;
  for (Molot_1* h : hammers) {
    EXPECT_TRUE(h->gameObject().CompareTag(Tags::kDistanceDisable));
    EXPECT_EQ(h->dist, 40);
    // One delay unlike the first is enough to show they are not all equal; the values themselves
    // are not fixed here.
    differ = differ || h->ojidanie != firstDelay;
    ASSERT_GT(h->gameObject().childCount(), 0u);
    // The collider is looked for under child 0 because that is the part the hammer swings.
    EXPECT_NE(h->gameObject().GetChild(0)->GetComponentInChildren<BoxCollider>(), nullptr);
  }
  EXPECT_TRUE(differ) << "each hammer draws its own delay";
}

// The party runner alone on the obstacle run, put down before a piece and let go.
struct RunnerOnTheRun {
  static constexpr double kStep = 0.02;
  App app{romp::test::QuietApp("run-traps")};
  BetController* runner = nullptr;
  PlayerStates_1* states = nullptr;

  // The order counts: scenes are registered before one is loaded, and the session is offline with
  // its room open, mode included, before the run is loaded through it.
  RunnerOnTheRun() {
    RegisterGameScenes(app);
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    net::RoomOptions options;
    options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{Modes::kRun})},
                                 {RoomKeys::kServerTime, net::Value(int32_t{0})},
                                 {RoomKeys::kBet, net::Value(int32_t{19})}};
    session.client().CreateRoom("OfflineRun", options);
    app.Frame(kStep);
    EXPECT_TRUE(session.LoadScene(Scenes::SceneOfMode(Modes::kRun)));
    Seconds(0.7);  // the spawner creates the runner half a second in
    runner = app.scenes().FindObjectOfType<BetController>();
    // Leaves states null as well, so a test has to assert on runner before it calls PutAt or Z.
    if (!runner) return;
    states = runner->GetComponent<PlayerStates_1>();
    // With the component off nothing there advances the state, so it is set to running by hand.
    states->SetEnabled(false);  // the countdown and the tap are not under test
    states->statePers = 1;
    runner->PCcontrol = true;
  }
  void Seconds(double s) {
    // The sum of steps is a floating-point value, so the loop may run one frame more than s /
    // kStep; expectations leave room for that.
    for (double t = 0; t < s; t += kStep) app.Frame(kStep);
  }
  void PutAt(float z) {
    // ResetP puts the runner at startPos, so that is set first. The state is set again afterwards
    // because a runner that died would otherwise stay at 2. Obstacles are not reset.
    runner->startPos = {0, 0.2f, z};
    runner->ResetP();
    states->statePers = 1;
  }
  // Holding the button stops the runner and releasing it lets it run on.
  void Hold(bool on) { app.input().FeedMouseButton(0, on); }
  float Z() const { return runner->transform().position().z; }
};

TEST(RunnerOnTheRun, SetsOffASpikeTrapItCrossesAndDiesOnItWhenItComesBackWhileItIsOut) {
  RunnerOnTheRun run;
  ASSERT_NE(run.runner, nullptr);
  spikes* trap = FirstAlongTheCourse<spikes>(run.app);
  ASSERT_NE(trap, nullptr);
  const float z = trap->transform().position().z;
  // Three units of run-up; being beyond z + 1 after 0.7 s means it covered more than four units
  // and has left the plate behind.
  run.PutAt(z - 3);
  run.Seconds(0.7);
  EXPECT_GT(run.Z(), z + 1) << "it ran over the plate";
  EXPECT_EQ(run.states->statePers, 1) << "at full speed it is past before the spikes are out";
  EXPECT_TRUE(trap->upBool) << "its touch set the trap off";
  Transform& block = trap->gameObject().GetChild(1)->transform();
  EXPECT_GT(block.localPosition().y, trap->defaultPose().y + 0.5f) << "rising";
  // The runner is held beyond the trap while the spikes finish rising, so it does not run on into
  // the next piece.
  run.Hold(true);
  run.Seconds(0.5);
  EXPECT_NEAR(block.localPosition().y, 0, 1e-3f) << "out";
  run.Hold(false);

  run.PutAt(z - 3);  // the next runner along, while the spikes are out
  run.Seconds(1);
  EXPECT_EQ(run.states->statePers, 2) << "the spikes that are out kill";
}

TEST(RunnerOnTheRun, CrossesACrumblingStoneThatBreaksASecondAfterItsTouch) {
  RunnerOnTheRun run;
  ASSERT_NE(run.runner, nullptr);
  kamenuka_razlom* stone = FirstAlongTheCourse<kamenuka_razlom>(run.app);
  ASSERT_NE(stone, nullptr);
  const float z = stone->transform().position().z;  // the middle of a 4-unit bridge
  // The bridge reaches from z - 2 to z + 2, so the runner starts two units before it. At 0.55 s it
  // has touched the stone, and 0.2 s later it is at least half a unit beyond the far edge.
  run.PutAt(z - 4);
  run.Seconds(0.55);
  EXPECT_TRUE(stone->enabled()) << "the touch on \"crack\" switched it on";
  EXPECT_FALSE(stone->broken());
  run.Seconds(0.2);
  EXPECT_GT(run.Z(), z + 2.5f) << "over the bridge";
  run.Hold(true);  // stop before the next gap
  // Brings the total to about 1.75 s, which is past the one-second delay counted from the touch.
  run.Seconds(1);
  EXPECT_EQ(run.states->statePers, 1);
  EXPECT_TRUE(stone->broken());
  EXPECT_FALSE(stone->gameObject().GetComponent<BoxCollider>()->enabled()) << "the gap is open";
  run.Hold(false);
  run.Seconds(3);  // the fragments are gone too

  // Same start as the first crossing, but the stone's collider is off now, so nothing carries the
  // runner over the gap.
  run.PutAt(z - 4);  // the next runner falls in
  run.Seconds(1.5);
  EXPECT_EQ(run.states->statePers, 2);
}

}  // namespace
}  // namespace romp::game
