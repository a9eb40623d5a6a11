// A profile that cannot be written: the hub still runs and tells the player on screen that
// progress will not be saved; a profile that can be written shows no such notice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

namespace fs = std::filesystem;

class ProfileNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "romp-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::ofstream(root_ / "file") << "not a folder";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The hub as the game starts it, on a profile in `directory`, run for a second.
  std::unique_ptr<App> StartHub(const fs::path& directory) {
    AppConfig config;
    config.echoLog = false;
    config.profileDirectory = directory;
    auto app = std::make_unique<App>(config);
    RegisterGameScenes(*app);
    EXPECT_TRUE(app->scenes().LoadScene(Scenes::kHub));
    for (int i = 0; i < 60; ++i) app->Frame(1.0 / 60);
    return app;
  }

  static const Text* Notice(App& app) {
    GameObject* o = app.scenes().Find("ProfileNoticeText");
    return o && o->activeInHierarchy() ? o->GetComponent<Text>() : nullptr;
  }

  fs::path root_;
};

TEST_F(ProfileNoticeTest, AFolderThatCannotBeMadeShowsTheNoticeAndTheHubRuns) {
  const fs::path unusable = root_ / "file" / "profile";
  auto app = StartHub(unusable);
  EXPECT_EQ(app->scenes().activeScene().name, kHubSceneName);
  const Text* notice = Notice(*app);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "Progress will not be saved: the folder " + unusable.string() +
                                " cannot be created (Not a directory)");
  // The run's progress is kept in memory all the same.
  EXPECT_EQ(app->store().GetInt(ProfileKeys::kRaziZahodov), 1);
}

TEST_F(ProfileNoticeTest, AWritableFolderShowsNoNotice) {
  auto app = StartHub(root_ / "profile");
  EXPECT_EQ(app->scenes().activeScene().name, kHubSceneName);
  EXPECT_EQ(app->store().NotSavedReason(), "");
  EXPECT_EQ(Notice(*app), nullptr);
  EXPECT_EQ(app->scenes().Find("ProfileNotice"), nullptr);
}

}  // namespace
}  // namespace romp::game
