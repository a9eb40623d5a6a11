/*
 * Plays duel 4 in a walking-duel scene and checks its platforms, coin taking, falling, finish and
 * moving crane. SetUp opens the duel, starts the walk and waits until coins are listed, in that
 * order, so each TallDuel test begins with a live walker. The tests then set positions or call a
 * trigger handler by hand, step time, and read scores, room properties, tags and transforms. The
 * last test needs duel 8, so it opens a scene of its own instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../WalkingDuelFixture.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/RoomValues.h"
#include "game/duels/tall/CoinDestroy.h"
#include "game/duels/tall/CoinRotations.h"
#include "game/duels/tall/SpawnWorld_TallPlatforms.h"
#include "game/duels/tall/TallPlatforms.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/TriggerControllerInPers.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

constexpr int kTall = 4;

bool In(const std::vector<std::string>& set, const std::string& name) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

class TallDuel : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(duel.Open(kTall));
    walker = duel.StartWalking();
    ASSERT_NE(walker, nullptr);
    GameObject* own = &walker->gameObject();
    triggers = own->GetComponent<TriggerControllerInPers>();
    duel.Seconds(CoinDestroy::kCollectAfterSeconds + 0.2f);  // the coins are listed
    taker = own->GetComponent<CoinDestroy>();
    ASSERT_NE(taker, nullptr);
  }
  // Only room-owned views count, so views that belong to players stay out. Sorting by z makes the
  // index the place along the course, whatever order Views() gives.
  std::vector<net::NetworkView*> Platforms() {
    std::vector<net::NetworkView*> out;
    for (net::NetworkView* v : duel.session->Views())
      if (v->isRoomObject()) out.push_back(v);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
      return a->transform().position().z < b->transform().position().z;
    });
    return out;
  }
  // Holds the character at a point (its body kinematic) for a frame.
  void Put(Vector3 at) {
    // The body stays kinematic after the call, so gravity cannot pull the character off the point;
    // a test that wants a fall has to switch this back.
    walker->GetComponent<Rigidbody>()->SetIsKinematic(true);
    walker->transform().SetPosition(at);
    duel.Frames(1);
  }

  test_duels::WalkingDuelScene duel;
  ControllerPersFreeWalk* walker = nullptr;
  TriggerControllerInPers* triggers = nullptr;
  CoinDestroy* taker = nullptr;
};

TEST_F(TallDuel, TheHostLaysElevenPlatformsAlternatingItsTwoSetsEveryNineUnits) {
  const auto platforms = Platforms();
  ASSERT_EQ(platforms.size(), 11u);
  for (size_t k = 0; k < platforms.size(); ++k) {
    // Platforms count from one: k = 0 gives i = 1, odd, so Set1, and k = 1 gives Set0. The last, k
    // = 10, is from Set1 again and lies at z = 439 + 90 = 529.
    const int i = static_cast<int>(k) + 1;
    const std::string& name = platforms[k]->templateName();
    EXPECT_TRUE(In(i % 2 == 1 ? TallPlatforms::Set1() : TallPlatforms::Set0(), name)) << i;
    const Vector3 p = platforms[k]->transform().position();
    EXPECT_FLOAT_EQ(p.x, -160);
    EXPECT_FLOAT_EQ(p.y, -128);
    EXPECT_FLOAT_EQ(p.z, 439 + 9.0f * static_cast<float>(k));
  }
  duel.block->SetActive(false);
  duel.Frames(2);
  EXPECT_TRUE(Platforms().empty()) << "the host takes them away";
  EXPECT_EQ(duel.Own(kHubCharacterTemplate), nullptr);
}

TEST_F(TallDuel, ACoinIsTakenWithinSevenTenthsAndScoresOnce) {
  ASSERT_FALSE(taker->ojcts.empty());
  struct Case {
    float offset;
    bool taken;
  };
  // The miss has to come first: at 0.75 the coin stays listed, so the second round meets the same
  // coin and takes it at 0.65.
  for (const Case& c : std::vector<Case>{{0.75f, false}, {0.65f, true}}) {
    // The first coin still listed; after a take the same spot holds none.
    const size_t before = taker->ojcts.size();
    GameObject* coin = taker->ojcts.front().Get();
    ASSERT_NE(coin, nullptr);
    // ojcts and posi run in parallel, so both fronts mean the same coin. The position is copied
    // before the move, because a take changes the front.
    const Vector3 at = taker->posi.front();
    const int score = duel.scores->score;
    Put(at + Vector3{c.offset, 0, 0});
    EXPECT_EQ(!coin->activeSelf(), c.taken) << c.offset;
    EXPECT_EQ(duel.scores->score - score, c.taken ? 1 : 0) << c.offset;
    EXPECT_EQ(taker->ojcts.size(), before - (c.taken ? 1 : 0)) << c.offset;
    if (c.taken) {
      coin->SetActive(true);  // even shown again, a listed-off coin pays nothing more
      Put(at);
      EXPECT_EQ(duel.scores->score - score, 1);
    }
  }
}

TEST_F(TallDuel, AFarCoinShowsNothingButCanStillBeTakenByDistance) {
  // The camera follows the character at the start; the last platform's coins are 90 away.
  CoinRotations* far = nullptr;
  for (CoinRotations* coin : duel.app->scenes().FindObjectsOfType<CoinRotations>())
    if (coin->transform().position().z > 520) far = coin;
  ASSERT_NE(far, nullptr);
  duel.Seconds(1);  // a distance check has run
  EXPECT_FALSE(far->child1->activeSelf());
  // With its collider off the coin cannot be touched through physics, so the take below has to
  // come from the position check.
  EXPECT_FALSE(far->coll->enabled());
  const int score = duel.scores->score;
  Put(far->transform().position());
  EXPECT_FALSE(far->gameObject().activeSelf());
  EXPECT_EQ(duel.scores->score - score, 1);
}

TEST_F(TallDuel, AFallenCharacterStaysDownAndTheFinishCountsOnce) {
  walker->GetComponent<Rigidbody>()->SetIsKinematic(false);
  // The drop starts 7 below the platform height of -128, so being under -129 two seconds later
  // means that nothing lifted the character back.
  walker->transform().SetPosition({-150, -135, 480});
  duel.Seconds(2);
  EXPECT_LT(walker->transform().position().y, -129) << "no way back after a fall";

  Transform* finishAt = duel.block->transform().Find("TallArena/TallFinish");
  ASSERT_NE(finishAt, nullptr);
  GameObject* finish = &finishAt->gameObject();
  // The handler is called directly, twice before a frame runs, so a second contact in the same
  // frame must not sound again.
  triggers->TriggerEnter1(*finish->GetComponent<BoxCollider>());
  triggers->TriggerEnter1(*finish->GetComponent<BoxCollider>());
  duel.Frames(1);
  const net::ClientRoom* room = CurrentRoom(*duel.app);
  EXPECT_TRUE(BoolOr(room->Local()->properties, PlayerKeys::kFinish, false));
  EXPECT_EQ(finish->tag(), "Untagged");
  EXPECT_EQ(test_levels::ClipPlays(*duel.app, "win"), 1) << "one finish sound";
}

TEST_F(TallDuel, TheCraneRunsDownTheCourseAndStopsAtItsEnd) {
  auto* world = duel.block->GetComponentInChildren<SpawnWorld_TallPlatforms>();
  ASSERT_NE(world, nullptr);
  GameObject* kran = world->kranCube.Get();
  const Vector3 start = kran->transform().position();
  duel.Seconds(2);
  const Vector3 moved = kran->transform().position();
  EXPECT_NEAR(moved.z - start.z, 2, 0.1f);
  EXPECT_NEAR(moved.x, start.x, 1e-3f);
  EXPECT_NEAR(moved.y, start.y, 1e-3f);
  // Jumping ahead saves running the whole course. The crane may pass kKranStopZ by part of a step,
  // so the test asks for at least that value and then for no further change.
  kran->transform().SetPosition({moved.x, moved.y, 532.4f});
  duel.Seconds(1);
  const float z = kran->transform().position().z;
  EXPECT_GE(z, SpawnWorld_TallPlatforms::kKranStopZ);
  duel.Seconds(1);
  EXPECT_FLOAT_EQ(kran->transform().position().z, z);
}

TEST(TallCoinDestroy, OutsideTheTallPlatformsDuelItSwitchesItselfOff) {
  test_duels::WalkingDuelScene duel;
  ASSERT_TRUE(duel.Open(8));
  ControllerPersFreeWalk* walker = duel.StartWalking();  // walking, but no coins
  ASSERT_NE(walker, nullptr);
  auto* taker = walker->gameObject().AddComponent<CoinDestroy>();
  duel.Frames(2);
  EXPECT_FALSE(taker->enabled());
}

}  // namespace
}  // namespace romp::game
