#include "game/duels/DuelsScene.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ObjectNames.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/SyncScreept2.h"
#include "game/kit/CourseKit.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

namespace {

GameObject* BuildCamera(App& app) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition({-81.6f, 9, 100});
  cameraObject->transform().LookAt(Vector3{-81.6f, 4, 111});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(300);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  return cameraObject;
}

SoundController2* BuildSoundBank(App& app, GameObject* camera) {
  GameObject* bankObject = app.CreateObject("SoundController2");
  auto* source = bankObject->AddComponent<AudioSource>();
  auto* bank = bankObject->AddComponent<SoundController2>();
  bank->audioSource = source;
  bank->cam = camera;
  return bank;
}

// One inactive root per duel, filled by the duel's own builder.
void BuildDuelBlocks(DuelSceneParts& shared, DuelsLevelManager& manager) {
  for (const DuelBlockEntry& entry : DuelBlocks()) {
    GameObject* root = shared.app.CreateObject(entry.rootName);
    DuelSceneParts parts = shared;
    parts.block = root;
    if (entry.build) entry.build(parts);
    root->SetActive(false);
    manager.levelsBlocks.push_back(root);
  }
}

}  // namespace

void BuildDuelsScene(App& app) {
  GameObject* camera = BuildCamera(app);
  SoundController2* bank = BuildSoundBank(app, camera);
  GameObject* canvas = app.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();

  GameObject* registryObject = app.CreateObject("InitializationObjects");
  auto* registry = registryObject->AddComponent<InitializationObjects>();
  registry->soundController2 = bank;

  GameObject* syncObject = app.CreateObject("SyncScreept2");
  auto* sync = syncObject->AddComponent<SyncScreept2>();
  sync->initialization1 = registry;
  registry->syncScreept2 = syncObject;

  GameObject* scoreboardObject = app.CreateObject("DuelsInterface", canvas);
  scoreboardObject->AddComponent<RectTransform>();
  auto* scoreboard = scoreboardObject->AddComponent<DuelsInterface>();
  scoreboard->initializationObjects = registry;
  registry->duelsInterface = scoreboardObject;
  registry->PlayersNScore1 = scoreboardObject;

  GameObject* managerObject = app.CreateObject("DuelsLevelManager");
  auto* manager = managerObject->AddComponent<DuelsLevelManager>();
  manager->syncScreept2 = sync;
  manager->initializationObjects = registry;
  registry->duelsLevelManager = managerObject;

  DuelSceneParts shared{app, nullptr, canvas, camera, registry, bank};
  BuildDuelBlocks(shared, *manager);
}

}  // namespace romp::game
