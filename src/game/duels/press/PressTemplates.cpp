/*
 * Builds the press duel's two networked objects, the runner and the explosion, and hands their
 * build functions to the app's template registry under the names in PressNames. The runner gets
 * both the controller and the copy's animation component, sharing one figure and one animator,
 * whoever owns it.
 */
#include "engine/App.h"
#include "game/duels/press/PersAnimInPressFactory.h"
#include "game/duels/press/PersControllerInPressFactory.h"
#include "game/duels/press/PressBoom.h"
#include "game/duels/press/PressDuel.h"
#include "game/duels/press/PressNames.h"
#include "game/hub/ModelParts.h"
#include "net/sync/NetworkTransformView.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

// The runner: its transform at the feet, the figure turned by the controller (own) or by the
// way it moves (a copy).
void BuildRunner(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<net::NetworkTransformView>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(10);
  // The body cannot turn or leave its z plane, so physics moves it in x and y alone.
  body->SetConstraints(RigidbodyConstraints::FreezeRotation |
                       RigidbodyConstraints::FreezePositionZ);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  // A centre at half the height puts the capsule's lowest point at 0.5 - 1 / 2 = 0, the root's
  // origin at the feet.
  capsule->SetCenter({0, 0.5f, 0});
  capsule->SetRadius(0.25f);
  capsule->SetHeight(1);
  auto* animator = root.AddComponent<Animator>();
  animator->AddParameter("speedx", AnimatorParameterType::Float, -1);
  GameObject* inside = Child(root, "PersInside");
  MeshRenderer* torso = parts::Figure(*inside, {0.95f, 0.75f, 0.2f, 1});
  GameObject* nick = Child(root, "Nick", {0, 1.35f, 0});
  nick->AddComponent<WorldLabel>()->SetCharacterSize(0.2f);
  nick->SetActive(false);

  auto* controller = root.AddComponent<PersControllerInPressFactory>();
  controller->rig = body;
  controller->persInside = inside;
  controller->anim = animator;
  controller->outline = torso;
  auto* copy = root.AddComponent<PersAnimInPressFactory>();
  copy->persInside = inside;
  copy->anim = animator;
  copy->textObj = nick;
}

void BuildBoom(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  GameObject* ball = Child(root, "Fireball", {0, 0.5f, 0});
  Mesh(*ball, "Flame", PrimitiveType::Sphere, {1, 0.5f, 0.1f, 0.85f}, {}, {1, 1, 1});
  Mesh(*ball, "Core", PrimitiveType::Sphere, {1, 0.9f, 0.4f, 1}, {}, {0.6f, 0.6f, 0.6f});
  // Both spheres are children of the ball, so this one scale shrinks them together to a hundredth
  // before PressBoom gets it.
  ball->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  root.AddComponent<PressBoom>()->ball = ball;
}

void RegisterOnce(App& app, const char* name, void (*build)(GameObject&)) {
  // A second call with the same app keeps the first build function instead of registering the name
  // again.
  if (!app.templates().Has(name)) app.templates().Register(name, build);
}

}  // namespace

void RegisterPressTemplates(App& app) {
  RegisterOnce(app, press::kCharacterTemplate, BuildRunner);
  RegisterOnce(app, press::kBoomTemplate, BuildBoom);
}

}  // namespace romp::game
