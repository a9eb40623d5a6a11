#include <gtest/gtest.h>

#include <vector>

#include "engine/App.h"
#include "game/GameScenes.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelScene.h"
#include "game/online/GameSettings.h"
#include "game/online/LobbyManager5.h"
#include "game/online/MasterManager.h"
#include "physics/BoxCollider.h"
#include "present/render/Camera.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

TEST(GameScenes, TheHubSceneHasItsLobbyRegistryAndControls) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(Scenes::kHub));
  EXPECT_EQ(app.scenes().activeScene().name, kHubSceneName);
  ASSERT_NE(MasterManager::Gamesettings(app), nullptr);

  auto* lobby = app.scenes().FindObjectOfType<LobbyManager5>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(app.templates().Has(lobby->characterTemplate));
  ASSERT_FALSE(lobby->spawns.empty());
  for (const auto& spawn : lobby->spawns) EXPECT_TRUE(spawn);
  // Covered and without controls until the hub room is joined.
  ASSERT_TRUE(lobby->onStartGamePanel && lobby->jumpButton && lobby->panelEmotions);
  EXPECT_TRUE(lobby->onStartGamePanel->activeInHierarchy());
  EXPECT_FALSE(lobby->jumpButton->activeSelf());
  EXPECT_FALSE(lobby->panelEmotions->activeSelf());
  EXPECT_TRUE(lobby->panelNickname->activeSelf()) << "a fresh profile has no PlayerNick";

  auto* registry = InitializationObjects::Find(app);
  ASSERT_NE(registry, nullptr);
  EXPECT_TRUE(registry->ControlPanelFreeWalk && registry->JumpB && registry->soundController2);
  ASSERT_TRUE(registry->Circle);
  EXPECT_EQ(registry->Circle->gameObject().childCount(), 2u) << "ring and knob";

  GameObject* camera = app.scenes().Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<Camera>(), nullptr);
  GameObject* trn = app.scenes().Find("TRN");
  ASSERT_NE(trn, nullptr);
  EXPECT_NE(trn->GetComponent<Text>(), nullptr);
  GameObject* ground = app.scenes().Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->GetComponent<BoxCollider>(), nullptr);

  // Loading it again by name makes a fresh hub, and counts the visit.
  ASSERT_TRUE(app.scenes().LoadScene(kHubSceneName));
  EXPECT_EQ(app.scenes().FindObjectsOfType<LobbyManager5>().size(), 1u);
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kRaziZahodov), 2);
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

// The build list is the table: every row sits at its index under its name and loads, with
// the scene numbers the rest of the game uses (hub 0, final results 1, duels 2, the party
// levels 3 to 9 by mode, the courses 10 to 12), and the classic games' range stays clear of them.
TEST(GameScenes, EveryRowOfTheTableIsInTheBuildListAtItsIndexAndLoads) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  RegisterGameScenes(app);
  const std::vector<GameSceneEntry> party = PartyGameScenes();
  const std::vector<int> expected{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                  10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  std::vector<int> indices;
  for (const GameSceneEntry& row : party) {
    SCOPED_TRACE(row.name);
    indices.push_back(row.index);
    auto byIndex = app.scenes().SceneByIndex(row.index);
    ASSERT_TRUE(byIndex.has_value());
    EXPECT_EQ(byIndex->name, row.name);
    ASSERT_TRUE(app.scenes().LoadScene(row.index));
    EXPECT_EQ(app.scenes().activeScene().name, row.name);
  }
  EXPECT_EQ(indices, expected);
  EXPECT_EQ(app.scenes().SceneByIndex(Scenes::SceneOfMode(Modes::kRun))->name,
            LevelSceneName(Modes::kRun));
  EXPECT_GT(kClassicSceneBase, indices.back());
  for (const GameSceneEntry& row : ClassicGameScenes()) {
    SCOPED_TRACE(row.name);
    auto byName = app.scenes().SceneByName(row.name);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(byName->buildIndex, kClassicSceneBase + row.index);
  }
}

}  // namespace
}  // namespace romp::game
