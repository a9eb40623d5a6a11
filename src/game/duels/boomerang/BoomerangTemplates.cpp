/*
 * Defines how the duel's three networked objects are put together and registers each builder under
 * its template name. A builder adds components to the root, hangs meshes below it and fills the
 * components' references to those parts by hand. The boomerang is the exception: its component
 * finds the model by child position, so the order of children matters there.
 */
#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/NicknameControllerInDuels.h"
#include "game/duels/boomerang/BoomerangDuel.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BumerangController.h"
#include "game/duels/boomerang/BumerangShoot.h"
#include "game/duels/boomerang/BummerangDeleteTintakle.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "game/hub/ModelParts.h"
#include "net/sync/NetworkTransformView.h"
#include "net/sync/NetworkView.h"
#include "physics/SphereCollider.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kWood{0.78f, 0.52f, 0.25f, 1};
constexpr Color kSkin{1, 0.86f, 0.72f, 1};
constexpr Color kTentacle{0.55f, 0.2f, 0.6f, 1};
constexpr Color kSucker{0.95f, 0.7f, 0.85f, 1};
constexpr Color kTarget{1, 0.25f, 0.2f, 1};
constexpr float kTargetRadius = 0.35f;
constexpr float kTentacleHeight = 2.4f;
constexpr float kFigureScale = 0.65f;
constexpr float kBoomerangScale = 0.75f;

void BuildThrower(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  auto* controller = root.AddComponent<BumerangController>();
  auto* animator = root.AddComponent<Animator>();
  // AnimPers sets this parameter and LateUpdate reads it, both by this exact name.
  animator->AddParameter("throw", AnimatorParameterType::Bool);
  controller->animator = animator;
  // A small figure, so the camera over its shoulder sees the water past the others.
  GameObject* figure = Child(root, "Body");
  // The arm and the rest point hang below the figure and shrink with it: the shoulder at 0.62 ends
  // up 0.62 * 0.65 = 0.403 above the root.
  figure->transform().SetLocalScale({kFigureScale, kFigureScale, kFigureScale});
  controller->body = parts::Figure(*figure, Color::White());
  // The right arm hangs from the shoulder; "throw" swings it up and forward.
  GameObject* shoulder = Child(*figure, "Arm", {0.33f, 0.62f, 0.02f});
  // Centred 0.18 below the joint, so turning the joint swings the arm from the shoulder and not
  // about its own middle.
  Mesh(*shoulder, "Sleeve", PrimitiveType::Capsule, {0.9f, 0.9f, 0.95f, 1}, {0, -0.18f, 0},
       {0.12f, 0.2f, 0.12f});
  Mesh(*shoulder, "Hand", PrimitiveType::Sphere, kSkin, {0, -0.38f, 0}, {0.11f, 0.11f, 0.11f});
  controller->arm = shoulder;
  // A child of the joint, so the boomerang's rest point travels with the hand when the arm swings.
  controller->bumPos = Child(*shoulder, "BumPos", {0, -0.42f, 0.12f});
  AddDuelNickname(root, 0.95f);
  // Looked up after AddDuelNickname has run; the link stays empty if the root has no such
  // component.
  if (auto* nick = root.GetComponent<NicknameControllerInDuels>())
    controller->nickname = nick->nickname;
}

void BuildBoomerang(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  // Carries the flight to the other clients, whose copies do not work out the path themselves.
  root.AddComponent<net::NetworkTransformView>();
  // Child 0 spins: two flat arms at an angle, like a wide V.
  GameObject* model = Child(root, "Model");
  model->transform().SetLocalScale({kBoomerangScale, kBoomerangScale, kBoomerangScale});
  GameObject* left = Child(*model, "WingL", {-0.09f, 0, 0.04f});
  // The wings turn 35 degrees in opposite directions, which leaves 180 - 70 = 110 degrees between
  // them.
  left->transform().SetLocalEulerAngles({0, -35, 0});
  Mesh(*left, "Wood", PrimitiveType::Box, kWood, {}, {0.26f, 0.03f, 0.07f});
  GameObject* right = Child(*model, "WingR", {0.09f, 0, 0.04f});
  right->transform().SetLocalEulerAngles({0, 35, 0});
  Mesh(*right, "Wood", PrimitiveType::Box, kWood, {}, {0.26f, 0.03f, 0.07f});
  // Added once the model exists, because its Awake looks for the model as child 0 of the root.
  root.AddComponent<BumerangShoot>();
}

void BuildTentacle(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  auto* animator = root.AddComponent<Animator>();
  animator->AddParameter("down", AnimatorParameterType::Bool);
  auto* control = root.AddComponent<TintakleControl>();
  control->animator = animator;
  GameObject* model = Child(root, "Model");
  // Rising and sinking move only this model, while the sweep moves the root. The target hangs
  // below the model, so it follows both.
  control->model = model;
  // A column that narrows upwards, with suckers on its front.
  constexpr int kSegments = 5;
  for (int i = 0; i < kSegments; ++i) {
    // Runs from 0 to 0.8, so the width falls from 0.55 at the foot to 0.55 - 0.24 = 0.31 at the
    // top segment.
    const float t = static_cast<float>(i) / kSegments;
    const float width = 0.55f - 0.3f * t;
    // Centres each segment in its own slice of 2.4 / 5 = 0.48: the first at 0.24, the last at 2.4
    // * 0.9 = 2.16.
    const float y = kTentacleHeight * (t + 0.5f / kSegments);
    // The i % 2 term shifts every other segment by 0.08, and its sucker with it, for a slightly
    // crooked column.
    Mesh(*model, "Segment", PrimitiveType::Capsule, kTentacle, {0.08f * (i % 2), y, 0},
         {width, kTentacleHeight / kSegments * 0.75f, width});
    Mesh(*model, "Sucker", PrimitiveType::Sphere, kSucker, {0.08f * (i % 2), y, -width * 0.45f},
         {width * 0.35f, width * 0.35f, 0.05f});
  }
  // The target a boomerang strikes, at the tip.
  GameObject* target = Child(*model, "Target", {0, kTentacleHeight + 0.15f, 0});
  // A throw collects its targets by this tag, and a strike takes the tag away again.
  target->SetTag(Tags::kScore);
  Mesh(*target, "Ball", PrimitiveType::Sphere, kTarget, {},
       {kTargetRadius * 2, kTargetRadius * 2, kTargetRadius * 2});
  // Matches the visible ball, whose diameter is 0.7. BumerangShoot decides a strike by distance,
  // not by contact with this sphere.
  auto* sphere = target->AddComponent<SphereCollider>();
  sphere->SetRadius(kTargetRadius);
  sphere->SetIsTrigger(true);
  control->target = target->AddComponent<BummerangDeleteTintakle>();
}

void RegisterOnce(App& app, const char* name, void (*build)(GameObject&)) {
  // A name already present keeps its first builder, so calling the registration again changes
  // nothing.
  if (!app.templates().Has(name)) app.templates().Register(name, build);
}

}  // namespace

void RegisterBoomerangTemplates(App& app) {
  RegisterOnce(app, boomerang::kCharacterTemplate, BuildThrower);
  RegisterOnce(app, boomerang::kBoomerangTemplate, BuildBoomerang);
  RegisterOnce(app, boomerang::kTentacleTemplate, BuildTentacle);
}

}  // namespace romp::game
