/*
 * Checks how the level loader on the older singleplayer page changes scenes and what it reports to
 * analytics. Each test opens that page in a quiet app, asks the loader for a scene and runs frames
 * so that the load can take effect. The active scene's build index and the recorded level events
 * then show the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/ClassWideValues.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/frontend/ForLoadLevels.h"
#include "game/frontend/OlderMenuScenes.h"
#include "game/services/AnalyticsComponent.h"
#include "platform/Analytics.h"

namespace romp::game {
namespace {

// The level numbers reported so far, in order.
std::vector<int64_t> Reported(App& app) {
  std::vector<int64_t> out;
  for (const Analytics::Event& e : Analytics::Of(app).events()) {
    if (e.name != AnalyticsComponent::kLevelEvent) continue;
    EXPECT_EQ(e.parameters.size(), 1u);
    EXPECT_EQ(e.parameters.front().first, AnalyticsComponent::kLevelParameter);
    // std::get throws when the parameter holds another type, so a level reported as anything but a
    // 64-bit integer fails the test.
    out.push_back(std::get<int64_t>(e.parameters.front().second));
  }
  return out;
}

struct SingleplayerPage {
  App app{test::QuietApp("loader")};
  // A negative value leaves the key out of the profile, which still reports. The key is written
  // before the scene loads, because the loader reports as soon as the page opens.
  explicit SingleplayerPage(int anal = -1) {
    if (anal >= 0) app.store().SetInt(ProfileKeys::kAnal, anal);
    RegisterGameScenes(app);
    app.scenes().LoadScene(kOlderSingleplayerSceneName);
    app.Frame(1.0 / 60);
  }
  // Looked up on each call, since a scene load brings in another page with its own loader.
  ForLoadLevels& Loader() { return *app.scenes().FindObjectOfType<ForLoadLevels>(); }
  int Scene() { return app.scenes().activeScene().buildIndex; }
};

TEST(ForLoadLevels, ReportsZeroWhenActiveAndEachSceneItLoads) {
  SingleplayerPage page;
  EXPECT_EQ(Reported(page.app), (std::vector<int64_t>{0}));
  page.Loader().LoadNumber(15);
  page.app.Frame(1.0 / 60);
  EXPECT_EQ(page.Scene(), 15);
  // The multiplayer page has its own loader, which reports 0 as it opens.
  EXPECT_EQ(Reported(page.app), (std::vector<int64_t>{0, 15, 0}));
}

TEST(ForLoadLevels, ASceneThisBuildLacksIsNeitherLoadedNorReported) {
  SingleplayerPage page;
  const int before = page.Scene();
  page.Loader().LoadNumber(99);
  page.app.Frame(1.0 / 60);
  EXPECT_EQ(page.Scene(), before);
  EXPECT_EQ(Reported(page.app), (std::vector<int64_t>{0}));
}

TEST(ForLoadLevels, APlayerWhoSwitchedAnalyticsOffSendsNoEvent) {
  for (int anal : {0, 1}) {
    SCOPED_TRACE(anal);
    SingleplayerPage page(anal);
    page.Loader().LoadNumber(14);
    page.app.Frame(1.0 / 60);
    EXPECT_EQ(page.Scene(), 14) << "the load happens either way";
    // Switched on, the two events are the 0 from opening the page and the 14.
    EXPECT_EQ(Reported(page.app).size(), anal ? 2u : 0u);
  }
}

TEST(ForLoadLevels, PlayOfflineOpensTheStartMenuInItsOfflinePlay) {
  SingleplayerPage page;
  ASSERT_FALSE(page.app.Get<ClassWideValues>().firstMenu.offlineMode);
  // As the button does it: inside a frame, so the load waits for the frame's end.
  page.app.scenes().FindObjectOfType<ForLoadLevels>()->Invoke("OpenOfflinePlay", 0);
  for (int i = 0; i < 10; ++i) page.app.Frame(1.0 / 60);
  EXPECT_EQ(page.Scene(), Scenes::kEntry);
  EXPECT_TRUE(page.app.Get<ClassWideValues>().firstMenu.offlineMode);
  EXPECT_FALSE(page.app.scenes().Find("OfflinePlayRequest")) << "the request is done and gone";
}

}  // namespace
}  // namespace romp::game
