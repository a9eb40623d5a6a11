/*
 * Checks the walkable stage behind the menu: the local character's movement and camera, the gates,
 * the portal triggers and the switching off of far decorations. Two tests call pure functions with
 * tables of values; the others share a fixture that loads the stage scene into a simulation,
 * spawns a character and advances time in fixed steps. Input is fed between steps and takes effect
 * in the next one. Gates and decorations are checked at intervals, so those tests wait a little
 * longer than one interval before they look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"
#include "game/GameScenes.h"
#include "game/frontend/menustage/DistanceDisableInMenu.h"
#include "game/frontend/menustage/GateInside_Menu.h"
#include "game/frontend/menustage/MenuStageCharacter.h"
#include "game/frontend/menustage/MenuStageScene.h"
#include "game/frontend/menustage/PersMenuController.h"
#include "game/frontend/menustage/TriggersInMenu.h"
#include "game/online/LobbyManager5.h"
#include "present/anim/Animator.h"
#include "present/ui/Image.h"

namespace romp::game {
namespace {

TEST(MenuStageAnchor, HeightAndDepthMoveTogetherWithinTheirRanges) {
  struct Case {
    const char* what;
    Vector3 anchor;
    float amount;
    Vector3 expected;
  };
  // Per unit of drag the height changes by 1.5 and the depth by 0.37, both against the sign of the
  // drag. For -0.1 that gives 1 + 0.15 = 1.15 and -1.4 + 0.037 = -1.363. Each is then limited by
  // itself: from 1.5 a drag of -1 would reach 3 and stops at 1.6. The sideways part passes through
  // unchanged.
  const Case cases[] = {
      {"no drag leaves it", {0, 1, -1.4f}, 0, {0, 1, -1.4f}},
      {"dragging down raises and pulls back", {0, 1, -1.4f}, -0.1f, {0, 1.15f, -1.363f}},
      {"dragging up lowers and pushes out", {0, 1, -1.4f}, 0.1f, {0, 0.85f, -1.437f}},
      {"height stops at 1.6, depth at -1.255", {0, 1.5f, -1.3f}, -1, {0, 1.6f, -1.255f}},
      {"height stops at 0.2, depth at -1.6", {0.5f, 0.3f, -1.5f}, 1, {0.5f, 0.2f, -1.6f}},
  };
  for (const Case& c : cases) {
    Vector3 got = PersMenuController::AnchorAfterDrag(c.anchor, c.amount);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.what;
  }
}

// The first argument is the local character and wins: with it near the answer is 2, whether or not
// another player is there too.
TEST(MenuStageGate, DownSaysWhoIsNear) {
  EXPECT_EQ(GateInside_Menu::DownFor(false, false), 0);
  EXPECT_EQ(GateInside_Menu::DownFor(false, true), 1);
  EXPECT_EQ(GateInside_Menu::DownFor(true, false), 2);
  EXPECT_EQ(GateInside_Menu::DownFor(true, true), 2);
}

// The stage as the game builds it, with no network: a character made with a plain
// Instantiate is the local one.
class StageWorld : public ::testing::Test {
 protected:
  StageWorld() : app(sim.AddApp(test::QuietApp("stage"))) {
    RegisterGameScenes(app);
    app.scenes().LoadScene(kMenuStageSceneIndex);
    sim.Step();
  }

  PersMenuController* Spawn(Vector3 at, bool desktop = true) {
    // Set before the character is made, because it settles between keys and touch by this setting;
    // the tests read the outcome from its PC flag.
    app.settings().SetTouchScreen(!desktop);
    GameObject* o = app.Instantiate(kMenuStageCharacterTemplate, at);
    // One step lets the new character start up before a test reads its references.
    sim.Step();
    return o->GetComponent<PersMenuController>();
  }

  // Null stands for a missing object as well as for an object without the gate component, so one
  // check by the caller covers both.
  GateInside_Menu* Gate(const char* name) {
    GameObject* o = app.scenes().Find(name);
    return o ? o->GetComponent<GateInside_Menu>() : nullptr;
  }

  // Must stay declared before `app`: members are initialised in declaration order, and `app` is
  // bound to what this simulation's AddApp returns.
  Simulation sim{1.0 / 60.0};
  App& app;
};

TEST_F(StageWorld, KeysWalkAlongTheCameraAndAMouseDragTurnsAndRaisesIt) {
  PersMenuController* c = Spawn({0, 0.6f, -4});
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->PC);
  sim.StepSeconds(0.5);  // stands on the floor
  const Vector3 start = c->transform().position();
  EXPECT_NEAR(c->anim->GetFloat("speedx"), -1, 1e-3f) << "standing";
  sim.HoldKey(app, KeyCode::W);
  // The first second only brings the key's axis to full. Speed is measured over the second one,
  // where 3 units are expected.
  sim.StepSeconds(1);  // the axis is at full by now
  const Vector3 halfway = c->transform().position();
  sim.StepSeconds(1);
  sim.ReleaseKey(app, KeyCode::W);
  const Vector3 walked = c->transform().position();
  EXPECT_GT(halfway.z, start.z);
  EXPECT_NEAR(walked.z - halfway.z, 3, 0.1f) << "3 units a second, away from the camera";
  EXPECT_NEAR(walked.x, start.x, 0.05f);
  EXPECT_GT(c->anim->GetFloat("speedx"), 0) << "walking shows";
  EXPECT_GT(c->persAnim->transform().forward().z, 0.9f) << "the model faces the way it walks";

  Transform& pivot = c->centerPers->transform();
  Transform& anchor = c->posCamObject->transform();
  const float yaw = pivot.localEulerAngles().y;
  const float height = anchor.localPosition().y;
  Input& input = app.input();
  // This first position gives the pointer a known place, so the next move is exactly 100 px with
  // no button held.
  input.FeedMousePosition({640, 400});
  sim.Step();
  input.FeedMousePosition({740, 400});
  sim.Step();
  EXPECT_NEAR(pivot.localEulerAngles().y, yaw, 1e-3f) << "no button held: no turn";
  input.FeedMouseButton(0, true);
  sim.Step();
  // Five moves of 20 px to the right and 10 px down, one per step. At 16 per second and steps of
  // 1/60 s, the 100 px turn the pivot by about 26.7 degrees.
  for (int i = 1; i <= 5; ++i) {
    input.FeedMousePosition(
        {740.0f + 20 * static_cast<float>(i), 400 - 10 * static_cast<float>(i)});
    sim.Step();
  }
  input.FeedMouseButton(0, false);
  sim.Step();
  float turned = pivot.localEulerAngles().y - yaw;
  // Angles wrap at 360, so a turn past it gives a negative difference: from 350 to 16.7 is -333.3,
  // and adding 360 gives 26.7.
  if (turned < -180) turned += 360;
  EXPECT_NEAR(turned, 100 * 16 / 60.0f, 0.5f) << "100 px right at 16 per second";
  EXPECT_GT(anchor.localPosition().y, height) << "dragging down raises the camera";
  EXPECT_LE(anchor.localPosition().y, PersMenuController::kAnchorHighest);
  sim.StepFrames(3);
  EXPECT_TRUE(ApproxEqual(app.scenes().Find("Main Camera")->transform().position(),
                          anchor.position(), 1e-3f))
      << "the camera sits at the anchor";
}

TEST_F(StageWorld, TwoTouchesWalkAndTurnInOneFrameAndReleasingHidesTheStickAtOnce) {
  PersMenuController* c = Spawn({0, 0.6f, -4}, /*desktop=*/false);
  ASSERT_NE(c, nullptr);
  ASSERT_FALSE(c->PC);
  ASSERT_NE(c->circle.Get(), nullptr) << "the scene's stick was found";
  sim.StepSeconds(0.5);
  Transform& pivot = c->centerPers->transform();
  const Vector3 start = c->transform().position();
  const float yaw = pivot.localEulerAngles().y;
  Input& input = app.input();
  input.FeedTouchDown(1, {300, 300});
  input.FeedTouchDown(2, {1000, 300});
  // The touches need a step of their own at their starting points, so that the moves below are
  // measured from there.
  sim.Step();
  input.FeedTouchMove(1, {400, 300});  // stick to the right
  input.FeedTouchMove(2, {1060, 300});
  sim.Step();
  // All three images of the stick have to be visible while the finger is down.
  EXPECT_TRUE(c->circle->enabled() && c->startCircle->enabled() && c->endCircle->enabled());
  EXPECT_GT(c->transform().position().x, start.x) << "walked right in that frame";
  EXPECT_NE(pivot.localEulerAngles().y, yaw) << "and turned in the same frame";
  sim.StepFrames(10);
  EXPECT_GT(c->anim->GetFloat("speedx"), -1);
  input.FeedTouchUp(1, {400, 300});
  input.FeedTouchUp(2, {1060, 300});
  sim.Step();
  sim.Step();
  EXPECT_FALSE(c->circle->enabled()) << "released: hidden";
  // -1 is the same value that the desktop test reads from a standing character.
  EXPECT_FLOAT_EQ(c->anim->GetFloat("speedx"), -1) << "at once";
  EXPECT_EQ(c->touchStartL, Vector2::Zero());
}

TEST_F(StageWorld, AJumpRightAfterAJumpIsRefusedUntilItLandsAndAFallComesBackToTheMiddle) {
  PersMenuController* c = Spawn({0, 0.6f, -4});
  sim.StepSeconds(0.5);
  const float floor = c->transform().position().y;
  c->Jump();
  // The flag falls inside the call itself, before any step is run, so a second call in the same
  // frame would be refused too.
  EXPECT_FALSE(c->canJump);
  EXPECT_TRUE(c->anim->GetBool("Jump"));
  sim.Step();
  c->Jump();  // refused: in the air and inside the window
  float top = floor;
  // Sixty steps make one second, enough for the rise and the landing; the highest point is kept on
  // the way.
  for (int i = 0; i < 60; ++i) {
    sim.Step();
    top = std::max(top, c->transform().position().y);
  }
  EXPECT_GT(top - floor, 0.8f) << "one jump of about 1.2";
  EXPECT_LT(top - floor, 1.6f) << "not two";
  EXPECT_TRUE(c->canJump) << "landed";
  EXPECT_FALSE(c->anim->GetBool("Jump"));

  c->transform().SetPosition({40, 0.6f, 0});  // off the edge
  // Only the sideways position is awaited, since height says nothing about having been brought
  // back to the middle.
  ASSERT_TRUE(sim.RunUntil([&] { return std::fabs(c->transform().position().x) < 1e-3f; }, 3));
  EXPECT_NEAR(c->transform().position().z, 0, 1e-3f);
}

TEST_F(StageWorld, GatesOpenForCharactersNearTheirCentreAndCloseWhenTheyLeave) {
  PersMenuController* c = Spawn({0, 0.6f, -4});
  GateInside_Menu* gate = Gate("GateWest");
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->personages.size(), 1u) << "the character registered itself";
  EXPECT_EQ(gate->myId, c->gameObject().instanceId());
  GameObject* other = app.CreateObject("OtherPlayer");
  other->transform().SetPosition({30, 0, 30});
  // The flag marks this character as not the local one, which is why it alone can bring the door
  // to 1 but not to 2.
  gate->AddPers(other, false);
  Animator* door = gate->doorAnim.Get();
  const Vector3 centre = gate->center;
  const Vector3 away{0, 0.6f, -8};

  struct Case {
    const char* what;
    bool mineNear, otherNear;
    int down;
  };
  // The rows run in order on the same gate, so the door also has to step down from 2 to 0 and not
  // just open from a fresh state.
  const Case cases[] = {
      {"nobody near", false, false, 0},
      {"only another player", false, true, 1},
      {"both", true, true, 2},
      {"only the local one", true, false, 2},
      {"both gone again", false, false, 0},
  };
  for (const Case& k : cases) {
    c->transform().SetPosition(k.mineNear ? centre + Vector3{0, 0.1f, -1.5f} : away);
    other->transform().SetPosition(k.otherNear ? centre + Vector3{1, 0, 1} : Vector3{30, 0, 30});
    sim.StepSeconds(0.45);  // a check period of at most 0.4 s
    EXPECT_EQ(door->GetInteger("down"), k.down) << k.what;
  }
  // By now the local character is away, so the 1 comes from the other one alone, and its
  // destruction has to bring the door back to 0.
  other->transform().SetPosition(centre);
  sim.StepSeconds(0.45);
  EXPECT_EQ(door->GetInteger("down"), 1);
  app.Destroy(other);
  sim.StepSeconds(0.45);
  EXPECT_EQ(door->GetInteger("down"), 0) << "a character that went is dropped";
  EXPECT_EQ(gate->personages.size(), 1u);
}

TEST_F(StageWorld, TriggersTeleportReturnOrDoNothingByName) {
  PersMenuController* c = Spawn({0, 0.6f, -4});
  auto* triggers = c->GetComponent<TriggersInMenu>();
  const Vector3 start = triggers->startPos;
  EXPECT_NEAR(start.z, -4, 1e-3f);

  triggers->Enter("-3");
  Vector3 p = c->transform().position();
  // Across the floor the landing point may differ from the ledge's centre by up to 1; the height
  // is exact, because no step has run since the teleport.
  EXPECT_NEAR(p.x, TriggersInMenu::kLedgeX, 1.0f);
  EXPECT_FLOAT_EQ(p.y, TriggersInMenu::kLedgeY);
  EXPECT_NEAR(p.z, TriggersInMenu::kLedgeZ, 1.0f);
  sim.StepSeconds(0.5);
  EXPECT_NEAR(c->transform().position().y, TriggersInMenu::kLedgeY, 0.1f) << "lands on the ledge";

  // This also puts the character on its starting point, so any move caused by the names below
  // would show.
  triggers->Enter("99");
  EXPECT_TRUE(ApproxEqual(c->transform().position(), start, 1e-4f)) << "back where it began";

  LobbyManager5* lobby = app.scenes().FindObjectOfType<LobbyManager5>();
  ASSERT_NE(lobby, nullptr);
  // A name must match a portal's spelling exactly: "07" and "+1" would parse as numbers in range
  // and still do nothing, while "11" and "-4" lie just outside the range.
  for (const char* name : {"11", "07", "+1", "-4", "Floor", ""}) {
    triggers->Enter(name);
    EXPECT_FALSE(lobby->startedGame) << "'" << name << "' is no portal";
    EXPECT_TRUE(ApproxEqual(c->transform().position(), start, 1e-4f)) << name;
  }

  int portal = 0;
  // The right side of && runs after the call has returned true, so `portal` is read only once it
  // has been filled in.
  EXPECT_TRUE(TriggersInMenu::PortalOf("-2", portal) && portal == -2);
  EXPECT_TRUE(TriggersInMenu::PortalOf("10", portal) && portal == 10);
  EXPECT_FALSE(TriggersInMenu::PortalOf("11", portal));
}

TEST_F(StageWorld, APortalTriggerStartsTheLobbysTripAndWithoutALobbyOnlyWarns) {
  PersMenuController* c = Spawn({0, 0.6f, -4});
  auto* triggers = c->GetComponent<TriggersInMenu>();
  LobbyManager5* lobby = app.scenes().FindObjectOfType<LobbyManager5>();
  ASSERT_NE(lobby, nullptr);
  triggers->Enter("5");
  EXPECT_TRUE(lobby->startedGame) << "on the way into a game";
  EXPECT_EQ(LobbyManager5::NUMBERMODE(app), 5);
  // The triggers switch themselves off, so a character that touches another portal during the trip
  // does not start a second one.
  EXPECT_FALSE(triggers->enabled()) << "one trip per character";

  // The same character on a stage without the hub lobby.
  lobby->startedGame = false;
  app.Destroy(&lobby->gameObject());
  // The step completes the removal, so the next character finds no lobby when it starts.
  sim.Step();
  // A new character is needed, as the first one's triggers are already off.
  PersMenuController* alone = Spawn({2, 0.6f, -4});
  auto* aloneTriggers = alone->GetComponent<TriggersInMenu>();
  ASSERT_EQ(aloneTriggers->lobbyManager5.Get(), nullptr);
  aloneTriggers->Enter("3");
  EXPECT_TRUE(app.log().Contains("no hub lobby in the scene; portal 3 does nothing"));
  EXPECT_TRUE(aloneTriggers->enabled()) << "nothing happened";
}

TEST_F(StageWorld, FarDecorationsSwitchOffAndComeBackWhenTheCameraNears) {
  GameObject* world = app.scenes().Find("World");
  ASSERT_NE(world, nullptr);
  auto* cull = world->GetComponent<DistanceDisableInMenu>();
  ASSERT_NE(cull, nullptr);
  GameObject* camera = cull->cam.Get();
  ASSERT_NE(camera, nullptr);
  GameObject* far = nullptr;
  GameObject* near = nullptr;
  // The first object beyond 60 and the first within 40 are taken, which keeps both at least 10
  // units clear of the limit of 50.
  for (const auto& ref : cull->disabledTransforms) {
    float d = Vector3::Distance(ref->transform().position(), camera->transform().position());
    if (d > 60 && !far) far = ref.Get();
    if (d < 40 && !near) near = ref.Get();
  }
  ASSERT_TRUE(far && near);
  EXPECT_TRUE(far->activeSelf());
  sim.StepSeconds(0.45);
  EXPECT_FALSE(far->activeSelf()) << "beyond 50";
  EXPECT_TRUE(near->activeSelf());
  // The far object itself becomes the camera, so its distance is 0. The check must therefore still
  // measure objects that are switched off, or nothing would come back.
  cull->cam = far;  // a camera standing by it
  sim.StepSeconds(0.45);
  EXPECT_TRUE(far->activeSelf());
}

}  // namespace
}  // namespace romp::game
