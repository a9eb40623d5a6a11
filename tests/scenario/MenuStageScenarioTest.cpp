/*
 * Puts two players on the menu stage in one simulated world and checks the owner's character
 * through the copy the second player sees. Input goes into the owner's app, and position,
 * animation and figure are read on the viewer's side, so each check covers the trip across the
 * network. A third player then opens the hub while both are still on stage, to show that the rooms
 * stay apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HubWorld.h"
#include "engine/Input.h"
#include "game/frontend/menustage/MenuStageCharacter.h"
#include "game/frontend/menustage/MenuStageScene.h"
#include "game/frontend/menustage/PersMenuAnim.h"
#include "game/frontend/menustage/PersMenuController.h"
#include "game/frontend/menustage/TriggersInMenu.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::test {
namespace {

std::vector<net::NetworkView*> StageCharacters(App& app) {
  std::vector<net::NetworkView*> out;
  for (net::NetworkView* v : ScenarioWorld::Session(app).Views())
    if (v->templateName() == game::kMenuStageCharacterTemplate) out.push_back(v);
  return out;
}

// Null until the app's session holds its own character, so the test polls it before using it.
net::NetworkView* OwnStageCharacter(App& app) {
  for (net::NetworkView* v : StageCharacters(app))
    if (v->isMine()) return v;
  return nullptr;
}

App& OpenStage(ScenarioWorld& world, const std::string& name) {
  App& app = world.AddApp(name, [&](App& a) {
    game::RegisterGameScenes(a);
    StoreNickname(a, name);
  });
  app.scenes().LoadScene(game::kMenuStageSceneIndex);
  return app;
}

TEST(MenuStage, TwoPlayersSeeEachOtherWalkWithTheirNicknamesAndTheHubStaysApart) {
  ScenarioWorld world;
  App& owner = OpenStage(world, "Owner");
  ASSERT_TRUE(world.RunUntil([&] { return OwnStageCharacter(owner) != nullptr; }, 10));
  // Opened only once the owner's character exists, so the viewer must also receive a character
  // created before it came.
  App& viewer = OpenStage(world, "Viewer");
  ASSERT_TRUE(world.RunUntil([&] { return StageCharacters(viewer).size() == 2; }, 10));
  ASSERT_TRUE(world.RunUntil([&] { return StageCharacters(owner).size() == 2; }, 5));
  EXPECT_EQ(RoomName(owner), RoomName(viewer)) << "one shared stage room";
  world.Seconds(1.5);  // both dropped in and stand

  net::NetworkView* mine = OwnStageCharacter(owner);
  ASSERT_NE(mine, nullptr);
  auto* controller = mine->GetComponent<game::PersMenuController>();
  ASSERT_TRUE(controller && controller->enabled());
  EXPECT_FALSE(mine->GetComponent<game::PersMenuAnim>()->enabled()) << "off on the owner";
  // The view number is the same in every app, which is how the owner's object is matched with its
  // copy.
  net::NetworkView* copy = ScenarioWorld::Session(viewer).FindView(mine->viewId());
  ASSERT_NE(copy, nullptr);
  auto* anim = copy->GetComponent<game::PersMenuAnim>();
  ASSERT_TRUE(anim && anim->enabled());
  EXPECT_FALSE(copy->GetComponent<game::PersMenuController>()->enabled()) << "only the owner's";
  ASSERT_NE(anim->nickname.Get(), nullptr);
  EXPECT_EQ(anim->nickname->GetComponent<WorldLabel>()->text(), "Owner");

  controller->PC = true;
  const Vector3 start = copy->transform().position();
  world.sim().HoldKey(owner, KeyCode::W);
  // Starts below zero and keeps the peak of all 60 frames, so the later check passes only if some
  // frame really showed a positive speed.
  float walkSpeed = -1;
  for (int i = 0; i < 60; ++i) {
    world.sim().Step();
    walkSpeed = std::max(walkSpeed, anim->anim->GetFloat("speedx"));
  }
  world.sim().ReleaseKey(owner, KeyCode::W);
  // Gives the copy time to catch up with the owner's last position and its animation time to fall
  // back; standing is expected as a negative speedx, not as zero.
  world.Seconds(1);
  EXPECT_GT(Vector3::Distance(copy->transform().position(), start), 2) << "the copy walked";
  EXPECT_TRUE(ApproxEqual(copy->transform().position(), mine->transform().position(), 0.1f));
  EXPECT_GT(walkSpeed, 0) << "and was shown walking";
  EXPECT_LT(anim->anim->GetFloat("speedx"), -0.5f) << "and standing again";

  // Far from the viewer's camera the copy is the low-detail figure, without its label.
  mine->GetComponent<game::TriggersInMenu>()->Enter("-3");
  // The trigger was entered on the owner's object but the figures are read on the viewer's copy,
  // so the change needs time to arrive.
  world.Seconds(1.5);
  EXPECT_TRUE(anim->farPers->activeSelf());
  EXPECT_FALSE(anim->persObj->activeSelf());
  EXPECT_FALSE(anim->nickname->activeSelf());
  mine->GetComponent<game::TriggersInMenu>()->Enter("99");
  world.Seconds(1.5);
  EXPECT_FALSE(anim->farPers->activeSelf()) << "near again";
  EXPECT_TRUE(anim->persObj->activeSelf() && anim->nickname->activeSelf());

  App& hubPlayer = OpenHub(world, "HubPlayer");
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(hubPlayer); }, 10));
  EXPECT_NE(RoomName(hubPlayer), RoomName(owner)) << "stage and hub rooms do not mix";
  EXPECT_TRUE(StageCharacters(hubPlayer).empty());
}

}  // namespace
}  // namespace romp::test
