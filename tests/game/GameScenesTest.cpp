#include <gtest/gtest.h>

#include "engine/App.h"
#include "game/scenes/GameScenes.h"

namespace romp::game {
namespace {

TEST(GameScenes, EntrySceneLoadsByIndexAndByName) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  RegisterGameScenes(app);
  ASSERT_TRUE(app.scenes().LoadScene(kEntrySceneIndex));
  EXPECT_EQ(app.scenes().activeScene().name, kHubSceneName);
  GameObject* spawn = app.scenes().FindWithTag("Respawn");
  ASSERT_NE(spawn, nullptr);
  EXPECT_GT(spawn->transform().position().y, 0.0f);

  ASSERT_TRUE(app.scenes().LoadScene(kHubSceneName));
  EXPECT_EQ(app.scenes().FindGameObjectsWithTag("Respawn").size(), 1u);
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

}  // namespace
}  // namespace romp::game
