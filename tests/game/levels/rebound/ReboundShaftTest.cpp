/*
 * Measures what the Leap scene builds: the order and difficulty of the shaft's segments, the shape
 * of each segment template, the climber's start, fall and revival, and the deck on top. Scene
 * tests go through LeapScene, which opens an offline room, seeds the random source, loads the
 * scene and runs frames until the spawner has acted. The segments are then read back from the
 * session's network views and compared with the generator's static functions. The template test
 * needs no room and instantiates segments straight into an app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterFixture.h"
#include "game/levels/rebound/LvLReboundWorldCreate.h"
#include "game/levels/rebound/ReboundController.h"
#include "game/levels/rebound/ReboundShaft.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {
namespace {

constexpr double kStep = 0.02;

// The Leap scene from the build list, in an offline room (the player is the host), with the
// app's random source seeded first.
struct LeapScene {
  App app{test::QuietApp("leap-scene")};
  net::NetworkSession* session = nullptr;

  explicit LeapScene(uint64_t seed = 1) {
    RegisterGameScenes(app);
    session = &test_levels::OpenOfflineRoom(app, "OfflineLeap", kStep,
                                            test_levels::LevelRoom(Modes::kLeap));
    // Seeding after the room is open and just before the load keeps draws made during set-up from
    // shifting the shaft, so the segments depend on `seed`.
    app.random().Seed(seed);
    // ASSERT_* cannot be used in a constructor, so a failed load is recorded and construction goes
    // on; tests therefore check looked-up objects for null.
    EXPECT_TRUE(session->LoadScene(Scenes::SceneOfMode(Modes::kLeap)));
    Seconds(0.7);  // the spawner creates the character half a second in
  }
  void Seconds(double s) { test_levels::RunSeconds(app, s, kStep); }
  // The segments in the room, bottom first: (template, position).
  std::vector<std::pair<std::string, Vector3>> Segments() const {
    std::vector<std::pair<std::string, Vector3>> out;
    // rfind from position 0 can match only at the start of the name, which makes it a prefix test.
    for (const net::NetworkView* v : session->Views())
      if (v->templateName().rfind("ReboundSegment", 0) == 0)
        out.emplace_back(v->templateName(), v->transform().position());
    // Sorting by height makes a position in the list equal to the segment index, whatever order
    // the views come in.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    return out;
  }
  ReboundController* Climber() { return app.scenes().FindObjectOfType<ReboundController>(); }
};

TEST(LvLReboundWorldCreate, SegmentsGetHarderWithHeightInFourGroups) {
  // The pairs stand on both sides of each boundary (4/5, 9/10, 14/15); from 15 up the group stays
  // 4.
  const std::vector<std::pair<int, int>> groupOfIndex = {{0, 1},  {4, 1},  {5, 2},  {9, 2},
                                                         {10, 3}, {14, 3}, {15, 4}, {99, 4}};
  for (auto [index, group] : groupOfIndex)
    EXPECT_EQ(LvLReboundWorldCreate::GroupOf(index), group) << index;
  // Segments stand 12 apart from a base of -1, so index 99 lands at -1 + 1188 = 1187.
  EXPECT_EQ(LvLReboundWorldCreate::SegmentPosition(0), (Vector3{-1.5f, -1, 0}));
  EXPECT_EQ(LvLReboundWorldCreate::SegmentPosition(99), (Vector3{-1.5f, -1 + 12 * 99, 0}));
}

TEST(LvLReboundWorldCreate, TheHostBuildsAHundredRoomSegmentsOfTheRightGroups) {
  LeapScene scene;
  auto* create = scene.app.scenes().FindObjectOfType<LvLReboundWorldCreate>();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->created, 100);
  const auto segments = scene.Segments();
  ASSERT_EQ(segments.size(), 100u);
  std::map<std::string, int> used;
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    const auto& [name, at] = segments[static_cast<size_t>(i)];
    EXPECT_EQ(at, LvLReboundWorldCreate::SegmentPosition(i));
    const auto group = ReboundShaft::GroupTemplates(LvLReboundWorldCreate::GroupOf(i));
    EXPECT_NE(std::find(group.begin(), group.end(), name), group.end()) << name;
    // Even picks among three templates would give about 28 of 85 each, so the bound of 10 below is
    // loose. A template that was never used reads as 0 from the map and fails there.
    ++used[name];
  }
  // 85 random picks of three: each of the hardest group shows.
  for (const std::string& name : ReboundShaft::GroupTemplates(4)) EXPECT_GT(used[name], 10) << name;
  for (const net::NetworkView* v : scene.session->Views()) {
    if (v->templateName().rfind("ReboundSegment", 0) == 0) {
      EXPECT_TRUE(v->isRoomObject());
    }
  }
}

TEST(LvLReboundWorldCreate, TheSameSeedBuildsTheSameShaft) {
  // A fresh scene per call means two shafts have nothing in common but the seed. Names are enough
  // to compare, since positions follow from the index.
  auto names = [](uint64_t seed) {
    LeapScene scene(seed);
    std::vector<std::string> out;
    for (const auto& s : scene.Segments()) out.push_back(s.first);
    return out;
  };
  const auto first = names(7);
  EXPECT_EQ(first, names(7));
  // Guards against a build that ignores the seed, which would pass the equality above.
  EXPECT_NE(first, names(8));
}

// What every segment template holds: two walls with their turning triggers in front, gates
// across the whole shaft, and traps that always leave a way up.
TEST(ReboundShaft, EverySegmentHasWallsGatesAndPassableTraps) {
  App app(test::QuietApp("segments"));
  ReboundShaft::RegisterSegmentTemplates(app);
  // Indexed directly by group number 1 to 4; slot 0 stays unused.
  float deepest[5] = {0, 0, 0, 0, 0};
  for (int group = 1; group <= 4; ++group)
    EXPECT_GE(ReboundShaft::GroupTemplates(group).size(), 3u) << "group " << group;
  for (const ReboundShaft::Segment& s : ReboundShaft::Segments()) {
    SCOPED_TRACE(s.name);
    // At the origin a child's z is its offset from the shaft's middle, which the wall measurement
    // relies on. Segments from earlier passes stay in place, but only this root's children are
    // read.
    GameObject* root = app.Instantiate(s.name, {0, 0, 0});
    ASSERT_NE(root, nullptr);
    int solidWalls = 0, turns = 0, gates = 0;
    for (const auto& child : root->children()) {
      const GameObject& o = *child;
      const auto* box = o.GetComponent<BoxCollider>();
      if (!box) continue;
      // Solid walls and turning triggers share one tag; the collider's trigger flag tells them
      // apart.
      if (o.CompareTag(Tags::kWall)) {
        if (!box->isTrigger()) {
          ++solidWalls;
        } else {
          ++turns;
          // Distance from the middle to the box's near face, on either side thanks to abs: a box
          // centred 5 out and 1 thick gives 5 - 0.5 = 4.5.
          const float inner = std::abs(o.transform().position().z) - box->size().z / 2;
          EXPECT_NEAR(inner, ReboundShaft::kHalfWidth - ReboundShaft::kTurnReach, 1e-4f);
        }
      } else if (o.CompareTag(Tags::kScore)) {
        ++gates;
        EXPECT_TRUE(box->isTrigger());
        EXPECT_NEAR(box->size().z, 2 * ReboundShaft::kHalfWidth, 1e-4f) << "across the shaft";
      }
    }
    EXPECT_EQ(solidWalls, 2);
    EXPECT_EQ(turns, 2);
    EXPECT_GE(gates, 1);
    for (const ReboundShaft::WallTrap& t : s.traps) {
      // Touching the wall beside a trap means touching the trap (the body is 0.2 round).
      EXPECT_GT(t.depth, ReboundShaft::kTurnReach + 0.2f);
      EXPECT_LE(t.depth, 2 * ReboundShaft::kHalfWidth - 3) << "3 units stay free beside it";
      EXPECT_LE(t.bottom + t.height, ReboundShaft::kSegmentHeight);
      deepest[s.group] = std::max(deepest[s.group], t.depth);
    }
  }
  // Only the deepest trap of each group is compared, so shallow traps may still appear in hard
  // groups. A group above 1 without traps would keep 0 and fail.
  for (int group = 2; group <= 4; ++group)
    EXPECT_GT(deepest[group], deepest[group - 1]) << "traps grow with the group " << group;
}

TEST(ReboundShaft, TheClimberStartsOnThePillarAndTheBottomKillsWhoFallsPastIt) {
  LeapScene scene;
  ReboundController* climber = scene.Climber();
  ASSERT_NE(climber, nullptr);
  auto* states = climber->GetComponent<PlayerStates_1>();
  scene.Seconds(3);  // the intro, then it waits for a tap
  ASSERT_EQ(states->statePers, PlayerStates_1::kWaitingForTap);
  const Vector3 p = climber->transform().position();
  EXPECT_NEAR(p.y, 0, 0.1f) << "standing on the pillar";
  EXPECT_NEAR(p.x, -1.5f, 1e-3f) << "in the shaft's plane";

  // Started without its push and moved off the pillar, it falls to the bottom.
  climber->ifImpuls = false;
  // The button is held for several frames and then released; the push must already be off, or the
  // climber would leave the pillar by itself.
  scene.app.input().FeedMouseButton(0, true);
  scene.Seconds(0.1);
  scene.app.input().FeedMouseButton(0, false);
  ASSERT_EQ(states->statePers, PlayerStates_1::kPlaying);
  climber->transform().SetPosition({-1.5f, 0.5f, -1.8f});
  // Stepping one frame at a time, for 2 seconds at most, stops the loop as soon as the state
  // changes, so the height below is read before the revival moves the climber.
  for (int i = 0; i < 100 && states->statePers == PlayerStates_1::kPlaying; ++i)
    scene.Seconds(0.02);
  EXPECT_EQ(states->statePers, PlayerStates_1::kKilled);
  EXPECT_LT(climber->transform().position().y, -3) << "killed at the bottom";
  // The revival brings it back onto the pillar.
  scene.Seconds(1.5);
  EXPECT_EQ(states->statePers, PlayerStates_1::kWaitingForTap);
  EXPECT_NEAR(climber->transform().position().y, 0, 0.1f);
}

TEST(ReboundShaft, TheSummitIsADeckWithGatesAboveTheLastSegment) {
  LeapScene scene;
  GameObject* summit = scene.app.scenes().Find("Summit");
  ASSERT_NE(summit, nullptr);
  // The deck stands where a segment of index 100 would: -1 + 1200 = 1199.
  EXPECT_NEAR(summit->transform().position().y, -1 + 12 * 100, 1e-3f);
  PhysicsWorld& physics = PhysicsWorld::Of(scene.app);
  physics.SyncTransforms();
  // Just over the wall tops a climber finds a floor on either side and gates above.
  for (float z : {-5.0f, 5.0f}) {
    RaycastHit hit;
    // The ray starts 1.5 above the wall tops and is 3 long, so it also reaches 1.5 below them; the
    // height check then pins the floor to the tops.
    ASSERT_TRUE(physics.Raycast({-1.5f, ReboundShaft::kTopY + 1.5f, z}, Vector3::Down(), hit, 3));
    EXPECT_FALSE(hit.collider->isTrigger());
    EXPECT_NEAR(hit.point.y, ReboundShaft::kTopY, 1e-3f);
  }
  // Starting 0.2 above the floor keeps the deck itself out of the upward ray, and the tag filters
  // out whatever else it meets.
  int gates = 0;
  for (const RaycastHit& h :
       physics.RaycastAll({-1.5f, ReboundShaft::kTopY + 0.2f, 5}, Vector3::Up(), 10))
    gates += h.collider->gameObject().CompareTag(Tags::kScore) ? 1 : 0;
  EXPECT_GE(gates, 2);
}

}  // namespace
}  // namespace romp::game
