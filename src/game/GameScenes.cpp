/*
 * Collects the game's scenes as rows of index, name and builder, and hands them to the app's scene
 * manager. RegisterGameScenes adds the party rows, then the classic rows shifted by a base, then
 * calls RegisterGameTemplates for the object templates and the settings record. Builders are only
 * passed along here, not run. The templates part can also be called alone by an app that brings
 * its own scenes.
 */
#include "game/GameScenes.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/DuelBlocks.h"
#include "game/duels/DuelsScene.h"
#include "game/frontend/OlderMenuScenes.h"
#include "game/frontend/StartMenuScene.h"
#include "game/frontend/TestScenes.h"
#include "game/frontend/menustage/MenuStageCharacter.h"
#include "game/frontend/menustage/MenuStageScene.h"
#include "game/frontend/testing/NetworkTestTemplates.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/HubScene.h"
#include "game/levels/FinalResultsScene.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/LevelScene.h"
#include "game/levels/courses/CourseFrame.h"
#include "game/levels/courses/ParkourCourses.h"
#include "game/levels/courses/RaceCourseScene.h"
#include "game/online/MasterManager.h"

namespace romp::game {

std::vector<GameSceneEntry> PartyGameScenes() {
  std::vector<GameSceneEntry> scenes{
      {kEntrySceneIndex, kStartMenuSceneName, BuildStartMenuScene},
      {Scenes::kFinalResults, kFinalResultsSceneName, BuildFinalResultsScene},
      {Scenes::kDuels, kDuelsSceneName, BuildDuelsScene},
  };
  // Relies on the level modes being consecutive from kFly to kDash; a mode outside that range gets
  // no row. The lambda copies mode, because the loop variable is gone by the time the builder
  // runs. A row holds its name as a bare pointer, so the text must outlive the row.
  for (int mode = Modes::kFly; mode <= Modes::kDash; ++mode)
    scenes.push_back({Scenes::SceneOfMode(mode), LevelSceneName(mode),
                      [mode](App& a) { BuildLevelScene(a, mode); }});
  scenes.push_back({kRaceCourseSceneIndex, kRaceCourseSceneName, BuildRaceCourseScene});
  // This course and the tower course share one builder and differ only in the mode bound by the
  // lambda.
  scenes.push_back({kParkourCourseSceneIndex, kParkourCourseSceneName,
                    [](App& a) { BuildParkourCourseScene(a, kParkourCourseMode); }});
  scenes.push_back({kTowerCourseSceneIndex, kTowerCourseSceneName,
                    [](App& a) { BuildParkourCourseScene(a, kTowerCourseMode); }});
  scenes.push_back({Scenes::kHub, kHubSceneName, BuildHubScene});
  scenes.push_back({kOlderNicknameSceneIndex, kOlderNicknameSceneName, BuildOlderNicknameScene});
  scenes.push_back(
      {kOlderMultiplayerSceneIndex, kOlderMultiplayerSceneName, BuildOlderMultiplayerScene});
  scenes.push_back(
      {kOlderSingleplayerSceneIndex, kOlderSingleplayerSceneName, BuildOlderSingleplayerScene});
  scenes.push_back({kLobbyTestSceneIndex, kLobbyTestSceneName, BuildLobbyTestScene});
  scenes.push_back({kNetworkTestSceneIndex, kNetworkTestSceneName, BuildNetworkTestScene});
  scenes.push_back({kMenuStageSceneIndex, kMenuStageSceneName, BuildMenuStageScene});
  return scenes;
}

// While this is empty, the second loop in RegisterGameScenes adds nothing.
std::vector<GameSceneEntry> ClassicGameScenes() { return {}; }

void RegisterGameScenes(App& app) {
  for (const GameSceneEntry& scene : PartyGameScenes())
    app.scenes().AddScene(scene.index, scene.name, scene.build);
  // The base is added here, so rows carry their plain classic number: 3 would be registered as
  // 103, clear of the party scene at 3.
  for (const GameSceneEntry& scene : ClassicGameScenes())
    app.scenes().AddScene(kClassicSceneBase + scene.index, scene.name, scene.build);
  RegisterGameTemplates(app);
}

void RegisterGameTemplates(App& app) {
  RegisterHubCharacterTemplate(app);
  RegisterMenuStageCharacterTemplate(app);
  RegisterLevelCharacterTemplate(app);
  RegisterDuelTemplates(app);
  CourseFrame::RegisterDroppedFlagTemplate(app);  // the race course's flags drop from the start
  RegisterNetworkTestTemplates(app);
  // The app's one settings record, with the registry of templates created by path (read
  // after the templates it names); a second registration must not make another.
  if (MasterManager::LoadedCount(app) == 0)
    MasterManager::Load(app).ReadRegistryFile(app, MasterManager::DefaultRegistryFile());
}

}  // namespace romp::game
