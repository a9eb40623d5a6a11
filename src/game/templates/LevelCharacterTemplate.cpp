#include "game/templates/LevelCharacterTemplate.h"

#include "engine/App.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerSynchronizationPosition.h"
#include "game/templates/ModelParts.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

ParticleEffect* Burst(GameObject& o, Color start, Color end) {
  auto* effect = o.AddComponent<ParticleEffect>();
  effect->settings.burst = 40;
  effect->settings.emissionRate = 0;
  effect->settings.startSpeed = 4;
  effect->settings.startSize = 0.25f;
  effect->settings.startColor = start;
  effect->settings.endColor = end;
  effect->settings.spreadAngle = 180;
  return effect;
}

// The plain level character: it stands on the start area and runs its player states. The
// level control shell, skin and sounds attach to this tree as they arrive; trigger handling
// belongs to the shell.
void BuildLevelCharacter(GameObject& root) {
  root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerSynchronizationPosition>();

  // The transform sits at the feet.
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(1);
  body->SetFreezeRotation(true);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.5f, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.0f);

  // Children in the order the player states rely on: 0 blast, 1 revival, 2 the body model.
  GameObject* blast = Child(root, "Blast", {0, 0.5f, 0});
  Burst(*blast, {1, 0.6f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 0});
  Mesh(*blast, "Flash", PrimitiveType::Sphere, {1, 0.55f, 0.1f, 0.8f}, {}, {1.2f, 1.2f, 1.2f});
  blast->SetActive(false);

  GameObject* revival = Child(root, "Revival", {0, 0.5f, 0});
  Burst(*revival, {0.5f, 0.9f, 1, 1}, {1, 1, 1, 0});
  revival->SetActive(false);

  // Scale 0.5 is the body's normal size (the states scale it to 0 on a blast and back).
  GameObject* model = Child(root, "PersModel");
  model->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Mesh(*model, "Torso", PrimitiveType::Capsule, {0.95f, 0.55f, 0.25f, 1}, {0, 0.84f, 0},
       {1.1f, 0.8f, 1.0f});
  Mesh(*model, "Head", PrimitiveType::Sphere, {1, 0.86f, 0.72f, 1}, {0, 1.9f, 0},
       {0.84f, 0.84f, 0.84f});
  Mesh(*model, "EyeL", PrimitiveType::Sphere, Color::Black(), {-0.16f, 2.0f, 0.38f},
       {0.14f, 0.14f, 0.1f});
  Mesh(*model, "EyeR", PrimitiveType::Sphere, Color::Black(), {0.16f, 2.0f, 0.38f},
       {0.14f, 0.14f, 0.1f});

  GameObject* nick = Child(root, "Canvas", {0, 1.45f, 0});
  nick->AddComponent<WorldLabel>()->SetCharacterSize(0.25f);

  root.AddComponent<PlayerStates_1>();
}

}  // namespace

void RegisterLevelCharacterTemplate(App& app) {
  app.templates().Register(kLevelCharacterTemplate, BuildLevelCharacter);
}

}  // namespace romp::game
