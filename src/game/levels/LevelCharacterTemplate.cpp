#include "game/levels/LevelCharacterTemplate.h"

#include <string>
#include <vector>

#include "engine/App.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/ModelParts.h"
#include "game/levels/BetController.h"
#include "game/levels/BetControllerFull.h"
#include "game/levels/CameraControl_1.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/levels/LevelCourses.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/PlayerController_Full1.h"
#include "game/levels/PlayerSkinShanger_1.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/PlayerSynchronizationPosition.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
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

// One body material per character number.
std::vector<Material> SkinMaterials() {
  std::vector<Material> out;
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    out.push_back(HubCharacterModel::CharacterMaterial(n));
  return out;
}

// The body's look: the figure of the character, its material, the cloak, and the items of the
// three slots (in the order of the shop's item lists).
void BuildSkin(GameObject& root, GameObject& model, CharacterFigure& figure) {
  auto* skin = root.AddComponent<PlayerSkinShanger_1>();
  skin->figure = &figure;
  skin->telo = &figure.torso()->gameObject();
  skin->materislSkins = SkinMaterials();

  GameObject* cloak = Child(model, "Cloak");
  Mesh(*cloak, "Clasp", PrimitiveType::Box, {0.85f, 0.75f, 0.2f, 1}, {0, 1.45f, -0.3f},
       {0.3f, 0.12f, 0.12f});
  Mesh(*cloak, "Cloth", PrimitiveType::Box, {0.7f, 0.15f, 0.2f, 1}, {0, 0.9f, -0.5f},
       {1.0f, 1.1f, 0.06f});
  skin->cloak = cloak;

  // The figure's own items, anchored to its head, face and back for every body shape.
  skin->itemsOnHead = figure.items(ItemSlot::Head);
  skin->itemsOnFace = figure.items(ItemSlot::Face);
  skin->itemsOnBack = figure.items(ItemSlot::Back);
}

// What the two level characters share beyond the body, for their own components to wire.
struct LevelBody {
  GameObject* turnable = nullptr;  // the model part the course runner turns (course only)
  WorldLabel* nickLabel = nullptr;
  ParticleEffect* jetFire = nullptr;
  Animator* anim = nullptr;
};

// The runner's jet: a short downward puff started on every jump.
ParticleEffect* JetFire(GameObject& root) {
  GameObject* jet = Child(root, "JetFire", {0, 0.1f, 0});
  jet->transform().SetLocalRotation(Quaternion::Euler(180, 0, 0));
  auto* effect = jet->AddComponent<ParticleEffect>();
  effect->settings.playOnAwake = false;
  effect->settings.duration = 0.15f;
  effect->settings.emissionRate = 0;
  effect->settings.burst = 24;
  effect->settings.startLifetime = 0.4f;
  effect->settings.startSpeed = 3;
  effect->settings.startSize = 0.15f;
  effect->settings.startColor = {1, 0.75f, 0.2f, 1};
  effect->settings.endColor = {1, 0.2f, 0.05f, 0};
  effect->settings.spreadAngle = 20;
  return effect;
}

// The animator parameters the level controllers drive.
Animator* LevelAnimator(GameObject& root) {
  auto* anim = root.AddComponent<Animator>();
  for (const char* flag : {"idle", "jump", "slide"})
    anim->AddParameter(flag, AnimatorParameterType::Bool);
  return anim;
}

// The body every level character has: it stands on the start area, wears its owner's skin and
// sounds. The transform sits at the feet. Mass 10 with no drag: the runner's 5200 continuous
// jump force over one 0.02 s step gives 10.4 units/s, under gravity 30 a jump of about 1.8
// units. On the course the model sits on a part the runner turns toward its direction.
LevelBody BuildLevelBody(GameObject& root, bool turnableModel) {
  LevelBody out;
  root.AddComponent<net::NetworkView>();
  root.AddComponent<PlayerSynchronizationPosition>();

  // The transform sits at the feet.
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(10);
  body->SetDrag(0);
  body->SetFreezeRotation(true);
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  auto* capsule = root.AddComponent<CapsuleCollider>();
  // Sized for the runner's rays from the capsule's middle: 0.25 forward reaches past the slim
  // body, 0.5 up just past the head, and the lowest wall ray (0.45 down) stays off the floor.
  capsule->SetCenter({0, 0.47f, 0});
  capsule->SetRadius(0.2f);
  capsule->SetHeight(0.94f);

  // Children in the order the player states rely on: 0 blast, 1 revival, 2 the body model.
  GameObject* blast = Child(root, "Blast", {0, 0.5f, 0});
  Burst(*blast, {1, 0.6f, 0.1f, 1}, {0.3f, 0.3f, 0.3f, 0});
  Mesh(*blast, "Flash", PrimitiveType::Sphere, {1, 0.55f, 0.1f, 0.8f}, {}, {1.2f, 1.2f, 1.2f});
  blast->SetActive(false);

  GameObject* revival = Child(root, "Revival", {0, 0.5f, 0});
  Burst(*revival, {0.5f, 0.9f, 1, 1}, {1, 1, 1, 0});
  revival->SetActive(false);

  // Scale 0.5 is the body's normal size (the states scale it to 0 on a blast and back).
  GameObject* bodyModel = Child(root, "PersModel");
  bodyModel->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  GameObject* model = bodyModel;
  if (turnableModel) {
    // The figure is turned by +90 inside the part the runner turns, so its yaw -90 faces +z.
    out.turnable = Child(*bodyModel, "PersRot");
    model = Child(*out.turnable, "Figure");
    model->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  }
  // The shared figure at twice its size: about two units tall, as the level body was.
  GameObject* dressed = Child(*model, "Dressed");
  dressed->transform().SetLocalScale({2, 2, 2});
  BuildSkin(root, *model, *CharacterFigure::Build(*dressed, 0));

  GameObject* nick = Child(root, "Canvas", {0, 1.45f, 0});
  out.nickLabel = nick->AddComponent<WorldLabel>();
  out.nickLabel->SetCharacterSize(0.25f);
  out.jetFire = JetFire(root);
  out.anim = LevelAnimator(root);

  auto* source = root.AddComponent<AudioSource>();
  root.AddComponent<SoundControl_1>()->audsourse = source;
  return out;
}

// The race runner of a variant with its level camera, joined to the character's shell and
// states. Mouse control on a desktop, the screen halves on a touch screen.
template <class Runner, class LevelCamera, class Shell, class States>
Runner* AddRunner(GameObject& root, const LevelBody& body, Shell& shell, States& states) {
  auto* camera = root.AddComponent<LevelCamera>();
  auto* runner = root.AddComponent<Runner>();
  runner->PCcontrol = !root.app().settings().touchScreen();
  runner->anim = body.anim;
  runner->jetFire = body.jetFire;
  runner->_cameraControl_1 = camera;
  runner->_playerController_1 = &shell;
  runner->_playerStates_1 = &states;
  shell.betController = runner;
  return runner;
}

// The party level character: the control shell handles its contacts with the level (gates,
// traps, the end) and hands the per-frame control and the revival to the controller of the
// scene's level.
void BuildLevelCharacter(GameObject& root) {
  const LevelBody body = BuildLevelBody(root, false);
  auto* states = root.AddComponent<PlayerStates_1>();

  // The seven level controllers stand side by side on every level character; the shell uses
  // the one of the scene's level. Each level adds its own here and sets the shell's slot:
  //   shell->flappySuperController  FlappySuperController  level 1 "Fly"
  //   shell->zigZagController       ZigZagController       level 2 "Turn"
  //   shell->jumpZombieController   JumpZombieController   level 3 "Jump"
  //   shell->spiderController       SpiderController       level 4 "Grab"
  //   shell->reboundController      ReboundController      level 5 "Leap"
  //   shell->betController          BetController          level 6 "Run"
  //   shell->islandController       IslandController       level 7 "Dash"
  // (all but the runner through `AddLevelControllers`). A slot left empty takes the object's
  // component of that class at set-up; a level without its controller still plays: the
  // character stands, gates score and traps kill.
  auto* shell = root.AddComponent<PlayerController_1>();
  shell->playerStates_1 = states;
  shell->nickText = body.nickLabel;

  AddRunner<BetController, CameraControl_1>(root, body, *shell, *states);
  AddLevelControllers(root, *shell);
}

// The race checkpoint course's runner: the course shell and states, the runner with its
// turning model.
void BuildCourseRunner(GameObject& root) {
  const LevelBody body = BuildLevelBody(root, true);
  auto* states = root.AddComponent<PlayerStates_Full1>();
  auto* shell = root.AddComponent<PlayerController_Full1>();
  shell->playerStates_1 = states;
  shell->nickText = body.nickLabel;

  AddRunner<BetControllerFull, CameraControl_Full1>(root, body, *shell, *states)->persRot =
      body.turnable;
}

}  // namespace

void RegisterLevelCharacterTemplate(App& app) {
  app.templates().Register(kLevelCharacterTemplate, BuildLevelCharacter);
  app.templates().Register(kCourseRunnerTemplate, BuildCourseRunner);
  RegisterLevelCourseTemplates(app);
}

}  // namespace romp::game
