#include <gtest/gtest.h>

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/online/GameSettings.h"
#include "game/online/LobbyManager5.h"
#include "game/online/MasterManager.h"
#include "game/scenes/GameScenes.h"
#include "physics/BoxCollider.h"
#include "present/render/Camera.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

TEST(GameScenes, TheEntrySceneIsTheHubWithItsLobbyRegistryAndControls) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(kEntrySceneIndex));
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

}  // namespace
}  // namespace romp::game
