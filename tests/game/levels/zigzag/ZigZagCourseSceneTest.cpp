#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/levels/zigzag/ZigZagPath.h"
#include "game/levels/zigzag/ZigZagTestSupport.h"
#include "game/match/SpawnPlayers1.h"
#include "game/match/TrainingInStartLevel.h"
#include "physics/Collider.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

using test_turn::TurnLevel;
using ZigZagPath::Segment;

// The scene as the build list makes it, before any character is on it.
struct TurnScene : ::testing::Test {
  TurnLevel level;
  std::vector<Segment> runs = ZigZagPath::Layout();

  PhysicsWorld& physics() { return PhysicsWorld::Of(level.app); }
  // What a runner standing at `floor` would stand on: the controller's own ground test.
  GameObject* Under(Vector3 floor, float length = 0.25f) {
    for (const RaycastHit& h :
         physics().RaycastAll(floor + Vector3{0, 0.1f, 0}, Vector3::Down(), length))
      if (!h.collider->isTrigger() && h.collider->attachedRigidbody() == nullptr)
        return &h.collider->gameObject();
    return nullptr;
  }
};

TEST_F(TurnScene, EverySpawnPointLiesOnTheFirstRunWithRoomToStart) {
  SpawnPlayers1* spawner = level.app.scenes().FindObjectOfType<SpawnPlayers1>();
  ASSERT_NE(spawner, nullptr);
  const Segment& first = runs.front();
  for (float x : {spawner->minX, spawner->maxX})
    for (float z : {spawner->minZ, spawner->maxZ}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(z));
      // The level-2 rule drops the character at height 0.5.
      GameObject* ground = Under({x, 0.5f, z}, 0.35f);
      ASSERT_NE(ground, nullptr);
      EXPECT_EQ(ground->name(), "StartArea") << "the first run is the start area";
      EXPECT_GT(x - first.to.x, 6) << "a second or more before the first corner";
      EXPECT_LE(std::fabs(z - first.from.z), ZigZagPath::kWidth * 0.5f - 0.4f)
          << "well inside the path";
    }
}

// The whole centre line is solid at the path's top; beside a run, and below the path, there
// is nothing to stand on (the sea is scenery).
TEST_F(TurnScene, ThePathIsSolidAlongItsCentreLineAndNothingIsBesideOrBelowIt) {
  const float off = ZigZagPath::kWidth * 0.5f + 0.3f;
  for (size_t i = 0; i < runs.size(); ++i) {
    const Segment& r = runs[i];
    SCOPED_TRACE("run " + std::to_string(i));
    const Vector3 h = ZigZagPath::Heading(r.alongZ);
    for (float s = 0; s <= r.length(); s += 0.5f)
      ASSERT_NE(Under(r.from + h * s), nullptr) << "at " << s;
    // Beside the middle of the run, on either side, the ray falls to nowhere.
    const Vector3 across = ZigZagPath::Heading(!r.alongZ);
    for (float side : {-off, off})
      EXPECT_EQ(Under(r.middle() + across * side, 1000), nullptr) << "side " << side;
  }
}

TEST_F(TurnScene, EveryLongRunAfterTheRunUpHasAScoreGateAcrossItsMiddle) {
  std::vector<Vector3> wanted;
  for (size_t i = 0; i < runs.size(); ++i)
    if (ZigZagPath::HasGate(runs[i], i)) wanted.push_back(runs[i].middle());
  GameObject* gates = level.app.scenes().Find("ScoreGates");
  ASSERT_NE(gates, nullptr);
  ASSERT_EQ(gates->childCount(), wanted.size());
  EXPECT_GT(wanted.size(), 60u) << "gates for the whole level";
  for (size_t i = 0; i < wanted.size(); ++i) {
    GameObject* g = gates->GetChild(i);
    SCOPED_TRACE(g->name());
    EXPECT_TRUE(g->CompareTag(Tags::kScore));
    auto* trigger = g->GetComponent<Collider>();
    ASSERT_TRUE(trigger && trigger->isTrigger());
    const Vector3 p = g->transform().position();
    EXPECT_NEAR(p.x, wanted[i].x, 1e-3f);
    EXPECT_NEAR(p.z, wanted[i].z, 1e-3f);
    // It covers the runner's body standing on the path.
    EXPECT_LT(p.y - 0.8f, ZigZagPath::kTop + 0.1f);
    EXPECT_GT(p.y + 0.8f, ZigZagPath::kTop + 0.9f);
  }
}

TEST_F(TurnScene, TheStandInCourseMadeWayAndTheHintSaysHowToTurn) {
  for (const char* standIn : {"Floor", "JumpPad", "Trap", "SpawnScoresOneTime"})
    EXPECT_EQ(level.app.scenes().Find(standIn), nullptr) << standIn;
  EXPECT_TRUE(level.app.scenes().FindGameObjectsWithTag(Tags::kTrap).empty());
  auto* hint = level.app.scenes().FindObjectOfType<TrainingInStartLevel>(true);
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->textTraining.Get(), nullptr);
  EXPECT_EQ(hint->textTraining->text(), GameText(level.app, "level.turnHint"));
}

}  // namespace
}  // namespace romp::game
