/*
 * Assembles the duels scene in one pass, creating the shared objects first and then the pieces
 * that refer to them. The InitializationObjects component serves as the meeting point: builders
 * store what they make in it, and components such as the level manager find each other's objects
 * there at run time. The order in BuildDuelsScene matters, since later steps read fields that
 * earlier ones fill, and the order on the canvas decides what is drawn on top. The duel roots, the
 * scoreboard and the finish room are left inactive, so the scene opens on the waiting room.
 */
#include "game/duels/DuelsScene.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ObjectNames.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/DuelsScenePieces.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/duels/ParameterSetterInBlocks.h"
#include "game/duels/SyncScreept2.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/RenderSettings.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

namespace {

// Stands south of the waiting room and 5 units above its floor, looking down at its middle. The
// scene's light is made here too, but only the camera is returned.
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

// One inactive root per duel, filled by the duel's own builder; each announces itself and
// sets the clock's length as it opens.
void BuildDuelBlocks(DuelSceneParts& shared, DuelsLevelManager& manager, SyncScreept2& sync) {
  // The position in DuelBlocks() becomes the index in levelsBlocks, which is what the digits of
  // "Block" refer to. Reordering the entries therefore changes which duel a digit opens, and
  // clients need the same order to play the same duels.
  for (const DuelBlockEntry& entry : DuelBlocks()) {
    GameObject* root = shared.app.CreateObject(entry.rootName);
    auto* parameters = root->AddComponent<ParameterSetterInBlocks>();
    parameters->syncScreept2 = &sync;
    parameters->levelTime = entry.levelTime;
    parameters->nameLevel = GameText(shared.app, entry.nameKey);
    // A copy for each duel, so setting its block leaves the shared parts untouched for the next
    // one.
    DuelSceneParts parts = shared;
    parts.block = root;
    // An entry without a builder still gets its root and its place in the list, so the indices
    // after it do not shift.
    if (entry.build) entry.build(parts);
    root->SetActive(false);
    manager.levelsBlocks.push_back(root);
  }
}

// The scoreboard: hidden in the waiting room, shown from the first duel on. It holds the
// countdown too, which only means something while a duel runs.
DuelsInterface* BuildBoard(App& app, GameObject* canvas, InitializationObjects& registry,
                           SyncScreept2& sync) {
  GameObject* board = SceneKit::UiCover(app, canvas, "DuelsInterface");
  auto* scores = board->AddComponent<DuelsInterface>();
  scores->initializationObjects = &registry;
  DuelsScenePieces::BuildScoreboard(app, *board, *scores);
  DuelsScenePieces::BuildDuelLabels(app, board, sync);
  // One object under two registry names: DuelsLevelManager activates it through PlayersNScore1 and
  // fetches its score component through duelsInterface.
  registry.duelsInterface = board;
  registry.PlayersNScore1 = board;
  board->SetActive(false);
  return scores;
}

FinishLevelsStates* BuildResults(App& app, GameObject* canvas, GameObject* camera,
                                 InitializationObjects& registry) {
  // The component lives on an object of its own, apart from the panel on the canvas, so hiding the
  // panel does not have to deactivate the component.
  GameObject* o = app.CreateObject("FinishLevelsStates");
  auto* results = o->AddComponent<FinishLevelsStates>();
  results->initializationObjects = &registry;
  DuelsScenePieces::BuildResultsPanel(app, canvas, camera, *results);
  registry.finishLevelsStates = o;
  return results;
}

void SetTheSky(App& app) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.4f, 0.62f, 0.95f, 1};
  look.skyHorizonColor = {0.95f, 0.85f, 0.7f, 1};
}

}  // namespace

void BuildDuelsScene(App& app) {
  SetTheSky(app);
  GameObject* camera = BuildCamera(app);
  SoundController2* bank = SoundController2::Build(app, camera);
  GameObject* canvas = app.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();

  GameObject* registryObject = app.CreateObject("InitializationObjects");
  auto* registry = registryObject->AddComponent<InitializationObjects>();
  registry->soundController2 = bank;

  GameObject* syncObject = app.CreateObject("SyncScreept2");
  auto* sync = syncObject->AddComponent<SyncScreept2>();
  // The clock and the registry refer to each other, so both must exist before either link can be
  // set.
  sync->initialization1 = registry;
  registry->syncScreept2 = syncObject;

  // The returned component is not needed here, as the board is reached through the registry from
  // now on.
  BuildBoard(app, canvas, *registry, *sync);
  FinishLevelsStates* results = BuildResults(app, canvas, camera, *registry);

  GameObject* managerObject = app.CreateObject("DuelsLevelManager");
  auto* manager = managerObject->AddComponent<DuelsLevelManager>();
  manager->syncScreept2 = sync;
  manager->initializationObjects = registry;
  registry->duelsLevelManager = managerObject;

  DuelsScenePieces::BuildWaitingRoom(app, canvas, *registry, *manager);
  // Has to follow BuildWaitingRoom, which fills levelWaitingRoom. Any earlier, an empty reference
  // would be copied.
  results->waitingRoom = manager->levelWaitingRoom;
  DuelsScenePieces::BuildFinishRoom(app, canvas, camera, *registry, *manager);
  DuelsScenePieces::BuildRewardPanel(app, canvas, *registry);

  // The null is the block, which BuildDuelBlocks fills in for each duel in its own copy.
  DuelSceneParts shared{app, nullptr, canvas, camera, registry, bank};
  BuildDuelBlocks(shared, *manager, *sync);
  // Last on the canvas, so it is drawn over the duels' panels.
  DuelsScenePieces::BuildExitAndDisconnect(app, canvas, *sync);
}

}  // namespace romp::game
