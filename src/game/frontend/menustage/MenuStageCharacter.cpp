#include "game/frontend/menustage/MenuStageCharacter.h"

#include "engine/App.h"
#include "game/core/ObjectNames.h"
#include "game/frontend/menustage/MenuOpenGate.h"
#include "game/frontend/menustage/PersMenuAnim.h"
#include "game/frontend/menustage/PersMenuController.h"
#include "game/frontend/menustage/TriggersInMenu.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/ModelParts.h"
#include "game/match/PlayerSynchronizationPosition.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/anim/ProceduralPose.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

namespace {

// The hub walker's body, so both characters weigh and stand the same.
constexpr float kMass = 16.6f;
// The rig's numbers are the anchor's own ranges (height 0.2 to 1.6, depth -1.255 to -1.6);
// the scale makes them world-sized around a character one unit tall.
constexpr float kRigScale = 3;

using parts::Child;

// The hub's walking model: the same animator parameters and the character's own figure.
Animator* BuildModel(GameObject& root) { return BuildWalkerModel(root).animator; }

void BuildMenuStageCharacter(GameObject& root) {
  App& app = root.app();
  auto* view = root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerSynchronizationPosition>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(kMass);
  body->SetFreezeRotation(true);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  capsule->SetCenter({0, 0.5f, 0});
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.0f);
  auto* audio = root.AddComponent<AudioSource>();

  GameObject* center = Child(root, ObjectNames::kCameraPivot);  // the camera rig
  center->transform().SetLocalScale({kRigScale, kRigScale, kRigScale});
  GameObject* camPos = Child(*center, ObjectNames::kCameraPosition, {0, 1.0f, -1.4f});
  GameObject* camLook = Child(*center, "camLook", {0, 0.35f, 0});

  GameObject* nick = Child(root, "Nick", {0, 1.45f, 0});
  auto* label = nick->AddComponent<WorldLabel>();
  label->SetCharacterSize(0.25f);
  label->SetFaceCamera(true);

  Animator* animator = BuildModel(root);
  GameObject* far = Child(root, "FarPers");  // one grey capsule in place of the figure
  parts::Mesh(*far, "Shape", PrimitiveType::Capsule, {0.6f, 0.6f, 0.65f, 1}, {0, 0.5f, 0},
              {0.5f, 0.5f, 0.5f});
  far->SetActive(false);

  auto* controller = root.AddComponent<PersMenuController>();
  controller->PC = !app.settings().touchScreen();  // keys and mouse on a desktop
  controller->anim = animator;
  controller->rotCamObject = camLook;
  controller->posCamObject = camPos;
  controller->centerPers = center;
  controller->persAnim = &animator->gameObject();
  controller->audioSource = audio;
  controller->audioJump = app.Get<AudioService>().Clip("jump");

  auto* remote = root.AddComponent<PersMenuAnim>();
  remote->anim = animator;
  remote->nickname = nick;
  remote->persObj = &animator->gameObject();
  remote->farPers = far;
  remote->view = view;

  root.AddComponent<MenuOpenGate>();
  root.AddComponent<TriggersInMenu>();
}

}  // namespace

void RegisterMenuStageCharacterTemplate(App& app) {
  app.templates().Register(kMenuStageCharacterTemplate, BuildMenuStageCharacter);
}

}  // namespace romp::game
