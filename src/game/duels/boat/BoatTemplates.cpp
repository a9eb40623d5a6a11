#include <string>

#include "engine/App.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/boat/BoatController.h"
#include "game/duels/boat/BoatDuel.h"
#include "game/duels/boat/BoatNames.h"
#include "game/duels/boat/OarStroke.h"
#include "game/duels/boat/ObertTrap.h"
#include "game/duels/boat/VesloRotation.h"
#include "game/hub/ModelParts.h"
#include "game/hub/TriggerControllerInPers.h"
#include "net/sync/NetworkTransformView.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kHull{0.55f, 0.32f, 0.16f, 1};
constexpr Color kRim{0.85f, 0.78f, 0.6f, 1};
constexpr Color kOar{0.8f, 0.62f, 0.38f, 1};
constexpr Color kSkin{1, 0.86f, 0.72f, 1};
constexpr Color kTrapPost{0.3f, 0.3f, 0.34f, 1};
constexpr Color kTrapShort{0.95f, 0.45f, 0.15f, 1};
constexpr Color kTrapLong{0.85f, 0.15f, 0.2f, 1};

// A boat of 12 mass: one stroke's push of 1200 for one step adds 2 units per second.
constexpr float kBoatMass = 12;
constexpr float kWaterDrag = 1;
// A long bar sweeps all but 1.6 of each side of the channel: room for a boat that keeps to a
// bank.
constexpr float kLongBar = 4.8f;

void BuildHull(GameObject& root) {
  Mesh(root, "Hull", PrimitiveType::Box, kHull, {0, 0.15f, 0}, {0.9f, 0.3f, 1.8f});
  Mesh(root, "Bow", PrimitiveType::Capsule, kHull, {0, 0.2f, 0.85f}, {0.5f, 0.2f, 0.5f});
  for (float x : {-0.43f, 0.43f})
    Mesh(root, "Rim", PrimitiveType::Box, kRim, {x, 0.33f, 0}, {0.06f, 0.06f, 1.8f});
  Mesh(root, "Bench", PrimitiveType::Box, kRim, {0, 0.32f, -0.1f}, {0.8f, 0.06f, 0.3f});
}

// The rower faces the stern, as rowers do; its hands hold the oars, which pivot at the rims.
void BuildRower(GameObject& root, BoatController& controller, OarStroke& stroke) {
  GameObject* rower = Child(root, "Rower", {0, 0.32f, -0.1f});
  rower->transform().SetLocalEulerAngles({0, 180, 0});
  rower->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
  MeshRenderer* torso = parts::Figure(*rower, Color::White());
  GameObject* hands[2];
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    hands[side] = Child(root, side == 0 ? "HandL" : "HandR", {0.2f * x, 0.62f, 0.12f});
    Mesh(*hands[side], "Hand", PrimitiveType::Sphere, kSkin, {}, {0.09f, 0.09f, 0.09f});
    GameObject* oar = Child(root, side == 0 ? "OarL" : "OarR", {0.45f * x, 0.4f, 0.05f});
    oar->AddComponent<VesloRotation>()->arm = hands[side];
    Mesh(*oar, "Shaft", PrimitiveType::Box, kOar, {0, 0, -0.3f}, {0.04f, 0.04f, 1.1f});
    Mesh(*oar, "Blade", PrimitiveType::Box, kOar, {0, 0, -0.9f}, {0.03f, 0.16f, 0.3f});
  }
  stroke.leftHand = hands[0];
  stroke.rightHand = hands[1];
  controller.rowerBody = torso;
  AddDuelNickname(root, 1.4f);
}

void BuildBoat(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<net::NetworkTransformView>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(kBoatMass);
  body->SetDrag(kWaterDrag);
  body->SetUseGravity(false);  // it floats: the water holds it at its height
  body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
  auto* box = root.AddComponent<BoxCollider>();
  box->SetCenter({0, 0.25f, 0});
  box->SetSize({0.9f, 0.5f, 1.8f});
  auto* animator = root.AddComponent<Animator>();
  animator->AddParameter("L", AnimatorParameterType::Trigger);
  animator->AddParameter("R", AnimatorParameterType::Trigger);
  root.AddComponent<TriggerControllerInPers>();
  auto* controller = root.AddComponent<BoatController>();
  controller->animator1 = animator;
  auto* stroke = root.AddComponent<OarStroke>();
  stroke->animator = animator;
  BuildHull(root);
  BuildRower(root, *controller, *stroke);
}

// An obstacle: a post with a bar (two crossed bars for the odd ones) that turns; short bars
// leave room at both banks, long ones nearly close the channel until they turn.
void BuildTrap(GameObject& root, int index) {
  root.AddComponent<net::NetworkView>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);  // turned by its transform, it pushes the boats aside
  auto* trap = root.AddComponent<ObertTrap>();
  const bool isShort = index < boat::kShortTraps;
  const float length = isShort ? 2.6f + 0.2f * static_cast<float>(index % 3) : kLongBar;
  trap->s = (index % 2 == 0 ? 1.0f : -1.0f) * trap->s;
  Mesh(root, "Post", PrimitiveType::Cylinder, kTrapPost, {0, 0.1f, 0}, {0.35f, 0.6f, 0.35f});
  const int bars = index % 3 == 2 ? 2 : 1;
  for (int b = 0; b < bars; ++b) {
    GameObject* bar = Child(root, "Bar", {});
    bar->transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(b), 0});
    Mesh(*bar, "Beam", PrimitiveType::Box, isShort ? kTrapShort : kTrapLong, {},
         {length, 0.3f, 0.25f});
    auto* collider = bar->AddComponent<BoxCollider>();
    collider->SetSize({length, 0.5f, 0.3f});
  }
}

}  // namespace

void RegisterBoatTemplates(App& app) {
  if (!app.templates().Has(boat::kBoatTemplate))
    app.templates().Register(boat::kBoatTemplate, BuildBoat);
  int index = 0;
  for (const char* name : boat::kTrapTemplates) {
    if (!app.templates().Has(name))
      app.templates().Register(name, [index](GameObject& root) { BuildTrap(root, index); });
    ++index;
  }
}

}  // namespace romp::game
