/*
 * Builds the bomb duel's scene in code and wires it to a single BombController. BuildBombDuel
 * creates that controller before the seats, the bomb and the pass panel, because their builders
 * write the objects they make straight into its fields or bind to it. Scene and rules meet there:
 * the controller works on figures, labels and animators through these references. The panel sits
 * on the canvas instead of under the duel's root, so the controller reaches it through the
 * registry.
 */
#include "game/duels/bomb/BombDuel.h"

#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/bomb/BombBlink.h"
#include "game/duels/bomb/BombController.h"
#include "game/duels/bomb/BombFigurePose.h"
#include "game/duels/bomb/BombPassKeys.h"
#include "game/hub/ModelParts.h"
#include "game/kit/SceneKit.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kStone{0.62f, 0.6f, 0.58f, 1};
constexpr Color kDarkStone{0.45f, 0.43f, 0.42f, 1};
constexpr Color kGrass{0.35f, 0.62f, 0.3f, 1};
constexpr Color kSkin{1, 0.86f, 0.72f, 1};
constexpr Color kFuse{0.85f, 0.7f, 0.4f, 1};
constexpr float kCircleRadius = 1.6f;
constexpr int kSeats = 4;
constexpr Vector3 kBombRest{0, 1.3f, 0};

// The yard block is 1 thick and centred at -0.5, which puts its top at y = 0, the height the
// figures stand at.
void BuildYard(App& app, GameObject* root) {
  SceneKit::Block(app, root, "Yard", {0, -0.5f, 0}, {30, 1, 30}, kGrass);
  SceneKit::Prop(app, root, "Ring", PrimitiveType::Cylinder, {0, 0.02f, 0}, {4.6f, 0.02f, 4.6f},
                 kStone);
  SceneKit::Prop(app, root, "Pedestal", PrimitiveType::Cylinder, {0, 0.35f, 0}, {0.5f, 0.35f, 0.5f},
                 kDarkStone);
  // The castle walls around the yard, a tower at each corner.
  for (int side = 0; side < 4; ++side) {
    // For side 1 the angle is 90: the wall's centre swings from (0, 1.5, 7) to (7, 1.5, 0), and
    // the wall turns by the same angle to keep facing the middle. The tower sits 45 degrees
    // further at radius 9.9, about 7 times the square root of 2, where two walls meet.
    const float a = static_cast<float>(side) * 90;
    GameObject* wall = SceneKit::Block(app, root, "Wall", {}, {14, 3, 0.8f}, kStone);
    wall->transform().SetPosition(Quaternion::Euler(0, a, 0) * Vector3{0, 1.5f, 7});
    wall->transform().SetRotation(Quaternion::Euler(0, a, 0));
    SceneKit::Prop(app, root, "Tower", PrimitiveType::Cylinder,
                   Quaternion::Euler(0, a + 45, 0) * Vector3{0, 2.2f, 9.9f}, {1.8f, 2.2f, 1.8f},
                   kDarkStone);
  }
}

// One seat of the circle: the figure facing the bomb, its catching arm and hand, the nickname
// over it and the mount the camera takes for its player.
void BuildSeat(App& app, GameObject* root, int seat, BombController& bomb) {
  // Seats 0 to 3 get -90, 0, 90 and 180 degrees, so in x and z they stand at (0, -1.6), (1.6, 0),
  // (0, 1.6) and (-1.6, 0). Consecutive indices are therefore neighbours in the circle, and 3 is
  // next to 0.
  const float angle = -90.0f + 90.0f * static_cast<float>(seat);
  const float rad = angle * 3.14159265f / 180;
  GameObject* pers = app.CreateObject("Personage" + std::to_string(seat), root);
  pers->transform().SetPosition({kCircleRadius * std::cos(rad), 0, kCircleRadius * std::sin(rad)});
  pers->transform().LookAt(Vector3{0, 0, 0});
  auto* animator = pers->AddComponent<Animator>();
  // BombFigurePose reads both bools by these names and the controller sets "down" by name, so a
  // rename has to be made in all places.
  animator->AddParameter("throw", AnimatorParameterType::Bool);
  animator->AddParameter("down", AnimatorParameterType::Bool);
  // The model is a child of its own because BombFigurePose tilts it when the player is out; the
  // nickname and camera mount hang from the figure itself and stay upright.
  GameObject* model = Child(*pers, "Model");
  MeshRenderer* body = parts::Figure(*model, Color::White());
  GameObject* shoulder = Child(*model, "Arm", {0.3f, 0.62f, 0.05f});
  Mesh(*shoulder, "Sleeve", PrimitiveType::Capsule, {0.9f, 0.9f, 0.95f, 1}, {0, -0.18f, 0},
       {0.12f, 0.2f, 0.12f});
  Mesh(*shoulder, "Fist", PrimitiveType::Sphere, kSkin, {0, -0.38f, 0}, {0.11f, 0.11f, 0.11f});
  // Parented to the shoulder, so the hand follows the arm's swing.
  GameObject* hand = Child(*shoulder, "Hand", {0, -0.5f, 0.05f});
  auto* pose = pers->AddComponent<BombFigurePose>();
  pose->animator = animator;
  pose->arm = shoulder;
  pose->model = model;
  GameObject* nick = Child(*pers, "Nick", {0, 1.45f, 0});
  auto* label = nick->AddComponent<WorldLabel>();
  label->SetCharacterSize(0.2f);
  // Behind and above the figure: for seat 0 the mount lands at (0, 3.4, -4), looking over its head
  // at the centre.
  GameObject* mount = Child(*pers, "CameraMount", {0, 3.4f, -2.4f});
  mount->transform().LookAt(Vector3{0, 1, 0});
  // Every seat adds one entry to each of the six lists, so index 2 means the same figure in all of
  // them. Skipping one push would shift the later seats, and SetDown would lay down the wrong
  // character.
  bomb.personages.emplace_back(pers);
  bomb.ruki.emplace_back(hand);
  bomb.pesrAnims.emplace_back(animator);
  bomb.bodies.emplace_back(body);
  bomb.nicknames.emplace_back(label);
  bomb.cameraMounts.emplace_back(mount);
}

GameObject* BuildBomb(App& app, GameObject* root, BombController& bomb) {
  GameObject* ball = app.CreateObject("Bomb", root);
  ball->transform().SetPosition(kBombRest);
  auto* animator = ball->AddComponent<Animator>();
  animator->AddParameter("blink", AnimatorParameterType::Bool);
  MeshRenderer* shell =
      Mesh(*ball, "Shell", PrimitiveType::Sphere, {0.12f, 0.12f, 0.14f, 1}, {}, {0.5f, 0.5f, 0.5f});
  Mesh(*ball, "Fuse", PrimitiveType::Cylinder, kFuse, {0, 0.3f, 0}, {0.06f, 0.08f, 0.06f});
  Mesh(*ball, "Spark", PrimitiveType::Sphere, {1, 0.8f, 0.2f, 1}, {0, 0.4f, 0},
       {0.09f, 0.09f, 0.09f});
  auto* blink = ball->AddComponent<BombBlink>();
  blink->animator = animator;
  blink->body = shell;
  GameObject* counter = Child(*ball, "Counter", {0, 0.62f, 0});
  auto* label = counter->AddComponent<WorldLabel>();
  label->SetCharacterSize(0.3f);
  label->SetBackgroundColor({0.06f, 0.08f, 0.14f, 0.8f});
  // ShowCounter writes the number to each label in this list; being a child of the ball, this one
  // travels with the bomb.
  bomb.timers.emplace_back(label);
  bomb.bombAnim = animator;
  return ball;
}

// The holder's pass buttons along the bottom: the arrows show the way the bomb goes, the
// number what it takes off the counter. Keys on a desktop through BombPassKeys.
void BuildPassPanel(DuelSceneParts& parts, BombController& bomb) {
  App& app = parts.app;
  GameObject* panel =
      SceneKit::UiObject(app, parts.canvas, "CastleBombInterface", {0.5f, 0}, {0, 120}, {900, 200});
  SceneKit::UiBacking(app, panel, "Backing", {0.5f, 0.5f}, {0, 0}, {900, 200});
  SceneKit::UiText(app, panel, "Hint", {0.5f, 1}, {0, -30}, {880, 44}, GameText(app, "bomb.pass"),
                   28);
  struct PassButton {
    const char* name;
    const char* caption;
    int amount;
    float x;
  };
  // The sign is the direction and the size is the cost: PassLeft3 turns a counter of 25 into 22,
  // PassRight1 into 24.
  constexpr PassButton kButtons[] = {{"PassLeft3", "<< 3", -3, -270},
                                     {"PassLeft1", "< 1", -1, -90},
                                     {"PassRight1", "1 >", 1, 90},
                                     {"PassRight3", "3 >>", 3, 270}};
  for (const PassButton& b : kButtons) {
    const Color face =
        std::abs(b.amount) > 1 ? Color{0.9f, 0.45f, 0.2f, 1} : Color{0.25f, 0.6f, 0.9f, 1};
    // The click is bound by text, which must match the "NextPersBomb" entry in the controller's
    // Operations table.
    SceneKit::UiButton(app, panel, b.name, {0.5f, 0}, {b.x, 62}, {160, 96}, b.caption, face)
        ->onClick.Bind(&bomb, "NextPersBomb", b.amount);
  }
  SceneKit::UiText(app, panel, "Keys", {0.5f, 0}, {0, 12}, {880, 24}, GameText(app, "bomb.keys"),
                   18);
  panel->AddComponent<BombPassKeys>()->controller = &bomb;
  // Hidden until the controller's ShowPanel, which finds it through the registry, sees the local
  // player holding the bomb with someone left to pass to.
  panel->SetActive(false);
  if (parts.registry) parts.registry->CastleBombInterface = panel;
}

}  // namespace

void BuildBombDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* root = parts.block;
  BuildYard(app, root);
  GameObject* controllerObject = app.CreateObject("BombController", root);
  auto* bomb = controllerObject->AddComponent<BombController>();
  bomb->initialization1 = parts.registry;
  bomb->cam = parts.camera;
  bomb->soundController = parts.bank;
  for (int seat = 0; seat < kSeats; ++seat) BuildSeat(app, root, seat, *bomb);
  bomb->bomba = BuildBomb(app, root, *bomb);
  BuildPassPanel(parts, *bomb);
}

}  // namespace romp::game
