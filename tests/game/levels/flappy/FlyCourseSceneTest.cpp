/*
 * Loads the whole Fly scene through the shared fixture, as host of an offline room, and checks the
 * course that the scene builds by itself. The tests look at the obstacles laid at the start, the
 * deadly floor and ceiling, the laying of more obstacles as the leader advances, and the place of
 * the camera. Where a flyer is needed, WaitForFlyer first runs frames until the character has
 * spawned and waits for a tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Tags.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/flappy/CreateWorld1.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyCourse.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "game/levels/flappy/FlySceneFixture.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {
namespace {

using FlyCourseScene = test_fly::FlyScene;

TEST_F(FlyCourseScene, TheHostLaysFiftyRoomObstaclesWhoseGateChoiceTravelsWithThem) {
  const std::vector<FlyObstacleGates*> obstacles = Obstacles();
  ASSERT_EQ(obstacles.size(), 50u);
  int off = 0;
  for (FlyObstacleGates* o : obstacles) {
    const auto* view = o->GetComponent<net::NetworkView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isRoomObject());
    const net::ValueArray& data = view->creationData().AsArray();
    // Other clients build the same obstacle from these two values, so the number of closed gates
    // must agree with the mask that was sent. A mask with two bits set, for instance, has to give
    // gatesOff = 2.
    ASSERT_EQ(data.size(), 2u) << "kind and the gates that pay nothing";
    EXPECT_EQ(data[0].AsInt(-1), o->kind);
    const auto mask = static_cast<uint32_t>(data[1].AsInt());
    EXPECT_EQ(o->gatesOff, std::popcount(mask));
    off += o->gatesOff;
  }
  EXPECT_GT(off, 0) << "with 50 obstacles some gates pay nothing";
  EXPECT_GT(FurthestObstacle(), 50 * 10);
}

TEST_F(FlyCourseScene, TheFloorAndTheCeilingKillAlongTheWholeFlightAndClearEveryGap) {
  int ends = 0;
  for (BoxCollider* box : app_->scenes().FindObjectsOfType<BoxCollider>()) {
    // Other boxes in the scene, such as those without the end tag, are no concern of this test.
    if (!box->gameObject().CompareTag(Tags::kEnd)) continue;
    ++ends;
    EXPECT_TRUE(box->isTrigger());
    const Vector3 c = box->gameObject().transform().position();
    // The collider's size is local, so it is scaled to world units before the two ends are
    // compared with the course.
    const float half = box->gameObject().transform().lossyScale().z * box->size().z * 0.5f;
    EXPECT_LT(c.z - half, 0) << "from behind the start";
    // At 6 units a second, 300 s cover 1800 units, and another 100 are asked for as a margin.
    EXPECT_GT(c.z + half, 300 * 6 + 100) << "past what a flyer covers in 300 s";
  }
  EXPECT_EQ(ends, 2);
  // Every gap lies between them with room for the body.
  const float lowestGap =
      CreateWorld1::kLowestGap + FlyObstacles::kGapRise - FlyObstacles::kGapHeight * 0.5f;
  const float highestGap =
      CreateWorld1::kHighestGap + FlyObstacles::kGapRise + FlyObstacles::kGapHeight * 0.5f;
  EXPECT_LT(kFlyFloorTop, lowestGap - 1);
  EXPECT_GT(kFlyCeiling, highestGap + 1);
}

TEST_F(FlyCourseScene, AFlyerWaitsOnThePerchAndTheCourseGrowsAheadOfTheLeader) {
  ASSERT_NE(WaitForFlyer(), nullptr);
  Frames(100);
  GameObject* flyer = OwnFlyer();
  auto* states = flyer->GetComponent<PlayerStates_1>();
  EXPECT_EQ(states->statePers, PlayerStates_1::kWaitingForTap) << "standing, not killed";
  EXPECT_NEAR(flyer->transform().position().y, 1.5f, 0.1f);

  // The leader far along: the host lays on, two a frame at most, continuing the course.
  const float end = FurthestObstacle();
  // Kinematic, so that the body stays where it is put and does not fall while frames run.
  flyer->GetComponent<Rigidbody>()->SetIsKinematic(true);
  flyer->transform().SetPosition({0, 1.6f, end - 60});
  app_->Frame(test_fly::kStep);
  // One frame may add two obstacles to the first 50, so 52 is the limit here. The later frames
  // have to go beyond it.
  EXPECT_LE(Obstacles().size(), 52u);
  Frames(60);
  EXPECT_GT(Obstacles().size(), 52u);
  EXPECT_GE(FurthestObstacle(), end - 60 + CreateWorld1::kLayAhead);
  // Laying must also stop: the course may run past the required distance by 40 units at most.
  EXPECT_LE(FurthestObstacle(), end - 60 + CreateWorld1::kLayAhead + 40);
}

TEST_F(FlyCourseScene, TheCameraTrailsTheFlyerBesideTheObstaclesAndThePerchNeverInsideThem) {
  ASSERT_NE(WaitForFlyer(), nullptr);
  GameObject* anchor = app_->scenes().Find("pos_cam");
  ASSERT_NE(anchor, nullptr);
  const Vector3 cam = anchor->transform().position();
  const Vector3 flyer = OwnFlyer()->transform().position();
  EXPECT_NEAR(cam.z, flyer.z - 3.1f, 0.01f);
  EXPECT_LT(cam.x, -FlyObstacles::kWidth * 0.5f) << "beside the walls";
  GameObject* perch = app_->scenes().Find("StartArea");
  ASSERT_NE(perch, nullptr);
  // Half the perch's width plus another 0.5, so that the camera keeps some distance from its side.
  EXPECT_LT(cam.x, -perch->transform().lossyScale().x * 0.5f - 0.5f) << "beside the perch";
  EXPECT_GT(cam.y, kFlyFloorTop + 1);
  EXPECT_LT(cam.y, kFlyCeiling - 1);
}

}  // namespace
}  // namespace romp::game
