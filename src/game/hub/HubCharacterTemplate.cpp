#include "game/hub/HubCharacterTemplate.h"

#include "engine/App.h"
#include "game/core/ObjectNames.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "game/hub/PersAnimSenderNReseiver.h"
#include "game/hub/TriggerControllerInPers.h"
#include "game/match/PlayerSynchronizationPosition.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/anim/ProceduralPose.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"
#include "present/render/ParticleEffect.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

// The jump is one continuous force of 4500 for one fixed step (0.02 s): the take-off speed is
// 4500 * 0.02 / mass. With 16.6 that is 5.42 units per second, which gravity (9.81) turns into
// a jump of 5.42^2 / (2 * 9.81) = 1.50 units.
constexpr float kCharacterMass = 16.6f;

// The camera rig's numbers are the orbit's own (height 0 to 2.3, distance about 1 to 1.75);
// the pivot's scale makes them world-sized around a character one unit tall.
constexpr float kRigScale = 2.5f;

using parts::Child;
using parts::Mesh;

void BuildHubCharacter(GameObject& root) {
  App& app = root.app();
  root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerSynchronizationPosition>();

  // The transform sits at the feet: the obstacle ray starts 0.5 above it and landings count
  // contact points below it + 0.1.
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(kCharacterMass);
  body->SetFreezeRotation(true);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.5f, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.0f);

  auto* audio = root.AddComponent<AudioSource>();

  // Children in the order the controller relies on: 2 the blast effect, 4 shown while the
  // character is active, 5 hidden while it falls back to its spawn.
  GameObject* center = Child(root, ObjectNames::kCameraPivot);  // 0: the camera rig
  center->transform().SetLocalScale({kRigScale, kRigScale, kRigScale});
  GameObject* camPos = Child(*center, ObjectNames::kCameraPosition, {0, 1.5f, -1});
  GameObject* camLook = Child(*center, "camLook", {0, 0.5f, 0});
  (void)camPos;

  Mesh(root, "Shadow", PrimitiveType::Cylinder, {0, 0, 0, 0.35f}, {0, 0.02f, 0},
       {0.7f, 0.01f, 0.7f});  // 1

  GameObject* blast = Child(root, "Blast", {0, 0.5f, 0});  // 2
  auto* effect = blast->AddComponent<ParticleEffect>();
  effect->settings.burst = 40;
  effect->settings.emissionRate = 0;
  effect->settings.startSpeed = 4;
  effect->settings.startSize = 0.25f;
  effect->settings.startColor = {1, 0.6f, 0.1f, 1};
  effect->settings.endColor = {0.3f, 0.3f, 0.3f, 0};
  effect->settings.spreadAngle = 180;
  Mesh(*blast, "Flash", PrimitiveType::Sphere, {1, 0.55f, 0.1f, 0.8f}, {}, {1.2f, 1.2f, 1.2f});
  blast->SetActive(false);

  GameObject* nick = Child(root, "Nick", {0, 1.45f, 0});  // 3
  auto* label = nick->AddComponent<WorldLabel>();
  label->SetCharacterSize(0.25f);

  MeshRenderer* marker = Mesh(root, "Marker", PrimitiveType::Sphere, Color::White(), {0, 1.25f, 0},
                              {0.12f, 0.12f, 0.12f});  // 4

  // 5: the model. Code turns this object; the pose moves its "Body" child.
  const WalkerModel walker = BuildWalkerModel(root);
  GameObject* model = walker.model;
  Animator* animator = walker.animator;
  CharacterFigure* dressed = walker.figure;

  root.AddComponent<TriggerControllerInPers>();
  auto* sender = root.AddComponent<PersAnimSenderNReseiver>();
  sender->anim = animator;

  auto* controller = root.AddComponent<ControllerPersFreeWalk>();
  // Keyboard and mouse on a desktop, the stick and camera drag on a touch screen.
  controller->PC = !app.settings().touchScreen();
  controller->anim = animator;
  controller->rotCamObject = camLook;
  controller->audioSource = audio;
  controller->audioJump = app.Get<AudioService>().Clip("jump");

  auto* look = root.AddComponent<HubCharacterModel>();
  look->anim = animator;
  look->model = model;
  look->figure = dressed;
  look->marker = marker;
  look->nickLabel = label;
}

}  // namespace

void RegisterHubCharacterTemplate(App& app) {
  app.templates().Register(kHubCharacterTemplate, BuildHubCharacter);
}

WalkerModel BuildWalkerModel(GameObject& root) {
  WalkerModel out;
  out.model = Child(root, "PersModel");
  out.animator = out.model->AddComponent<Animator>();
  out.animator->AddParameter("speedx", AnimatorParameterType::Float, -1);
  out.animator->AddParameter("Jump", AnimatorParameterType::Bool);
  out.animator->AddParameter("emotions", AnimatorParameterType::Int);
  AnimatorState move;
  move.name = "Move";
  out.animator->AddState(move);
  GameObject* body = Child(*out.model, "Body");
  out.model->AddComponent<ProceduralPose>()->SetTarget(&body->transform());
  out.figure = CharacterFigure::Build(*body, 0);
  return out;
}

}  // namespace romp::game
