/*
 * Follows one hub character on two clients: as its owner moves it, and as the copy that the other
 * client shows. A shared fixture brings both players into one room and finds the two ends of the
 * same networked object. One test walks and then displaces the character to tell gliding from
 * snapping, and the other drops it off the square and times its return. Both act only on the
 * owner's side and read the copy to see what arrived.
 */
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "engine/Input.h"

namespace romp::test {
namespace {

// Brings the owner in first and the viewer second, then lets both land before a test starts. The
// raw pointers refer to objects that live inside the world, so they are good only while the
// fixture exists. The constructor uses EXPECT because gtest's ASSERT macros cannot be used in one;
// the tests therefore assert on the pointers themselves.
struct TwoInTheHub {
  ScenarioWorld world;
  App* owner = nullptr;
  App* viewer = nullptr;
  game::ControllerPersFreeWalk* own = nullptr;
  Transform* copy = nullptr;

  TwoInTheHub() {
    owner = &OpenHub(world, "owner", [](App& a) { StoreNickname(a, "Owner"); });
    EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(*owner); }, 5));
    viewer = &OpenHub(world, "viewer", [](App& a) { StoreNickname(a, "Viewer"); });
    EXPECT_TRUE(world.RunUntil([&] { return Characters(*viewer).size() == 2; }, 5));
    own = OwnCharacter(*owner);
    // Both clients know a networked object by the same view id, so the owner's id finds the copy
    // in the viewer's session.
    uint32_t id = own->GetComponent<net::NetworkView>()->viewId();
    net::NetworkView* v = ScenarioWorld::Session(*viewer).FindView(id);
    copy = v ? &v->transform() : nullptr;
    world.Seconds(1.5);  // both characters dropped in from spawn height and stand
  }
};

TEST(HubCharacter, WalkingShowsSmoothlyOnTheOtherClientAndAFarJumpSnaps) {
  TwoInTheHub hub;
  ASSERT_NE(hub.own, nullptr);
  ASSERT_NE(hub.copy, nullptr);
  Transform& mine = hub.own->transform();
  const Vector3 start = mine.position();
  EXPECT_NEAR(start.y, 0.1f, 0.15f) << "standing on the square";
  EXPECT_TRUE(ApproxEqual(hub.copy->position(), start, 0.05f));

  hub.own->PC = true;  // walk with the keyboard
  hub.world.sim().HoldKey(*hub.owner, KeyCode::W);
  float maxStep = 0;
  Vector3 last = hub.copy->position();
  for (int i = 0; i < 90; ++i) {
    hub.world.sim().Step();
    // Keeps the copy's largest move in a single step. A walk of 2.5 units over 90 steps averages
    // about 0.03 a step, so a copy that stood still and then jumped to catch up would stand out
    // against the 0.25 limit.
    maxStep = std::max(maxStep, Vector3::Distance(last, hub.copy->position()));
    last = hub.copy->position();
  }
  hub.world.sim().ReleaseKey(*hub.owner, KeyCode::W);
  // Gives the copy time to catch up after the key is released; it may trail its owner during the
  // walk.
  hub.world.Seconds(1);
  const Vector3 walked = mine.position();
  EXPECT_GT(walked.z - start.z, 2.5f) << "W walks away from the camera";
  EXPECT_LT(maxStep, 0.25f) << "the copy glides";
  EXPECT_TRUE(ApproxEqual(hub.copy->position(), walked, 0.1f));
  // This has to come before the jump below: only then does finding the line afterwards show that
  // the jump caused it.
  EXPECT_FALSE(hub.viewer->log().Contains("teleport"));

  // Moved 5 units at once: more than the 3-unit teleport distance, so the copy snaps.
  mine.SetPosition(walked + Vector3{5, 0, 0});
  hub.world.Seconds(0.3);
  EXPECT_TRUE(hub.viewer->log().Contains("teleport"));
  EXPECT_NEAR(hub.copy->position().x, walked.x + 5, 0.1f);
}

TEST(HubCharacter, AFallBelowFallDeepReturnsTheCharacterAfterOneSecond) {
  TwoInTheHub hub;
  ASSERT_NE(hub.own, nullptr);
  game::ControllerPersFreeWalk& c = *hub.own;
  // In the hub both ends of each spawn range are equal, so element 0 is the exact place of return.
  const float spawnX = c.xSpawnInFall[0], spawnZ = c.zSpawnInFall[0];
  c.transform().SetPosition({30, 0.5f, 0});  // off the edge of the square
  ASSERT_TRUE(hub.world.RunUntil([&] { return c.states == 0; }, 3));
  EXPECT_LT(c.transform().position().y, -2.0f);
  // Together with the wait of at most 0.2 s below, this brackets the return between about 0.9 and
  // 1.1 s after the fall was noticed.
  hub.world.Seconds(0.9);
  EXPECT_EQ(c.states, 0) << "still away";
  EXPECT_LT(c.transform().position().y, -2.0f);
  ASSERT_TRUE(hub.world.RunUntil([&] { return c.states == 1; }, 0.2));
  Vector3 back = c.transform().position();
  EXPECT_NEAR(back.x, spawnX, 1e-3f);
  EXPECT_NEAR(back.z, spawnZ, 1e-3f);
  // Looser than x and z, because the character is back in the air and may already have begun to
  // drop.
  EXPECT_NEAR(back.y, 4.0f, 0.1f);
  // It lands on the square again and the other client sees it there.
  hub.world.Seconds(2);
  EXPECT_EQ(c.states, 1);
  EXPECT_NEAR(c.transform().position().y, 0.1f, 0.15f);
  EXPECT_TRUE(ApproxEqual(hub.copy->position(), c.transform().position(), 0.1f));
}

}  // namespace
}  // namespace romp::test
