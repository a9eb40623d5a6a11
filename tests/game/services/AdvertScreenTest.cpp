#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/services/AdvertScreen.h"
#include "game/services/AdvertSettings.h"
#include "platform/Adverts.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kShowSeconds = 3;

// A scene from the build list (the start menu, whose advert object shows an interstitial as it
// opens, unless another is named); adverts stay up for three seconds unless closed.
struct HubWithAdverts {
  App app{test::QuietApp("advert screen")};
  Adverts& ads = Adverts::Of(app);

  explicit HubWithAdverts(const char* scene = nullptr) {
    Presentation::Attach(app, std::make_unique<NullBackend>());
    app.screen().SetSize(1280, 720);
    app.store().SetString(ProfileKeys::kPlayerNick, "Tester");
    app.store().SetString(ProfileKeys::kNick, "Tester");
    ads.config().loadDelaySeconds = 0.1;
    ads.config().showSeconds = kShowSeconds;
    RegisterGameScenes(app);
    EXPECT_TRUE(scene ? app.scenes().LoadScene(scene) : app.scenes().LoadScene(kEntrySceneIndex));
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += kStep) app.Frame(kStep);
  }
  // Frames until the entry advert is on screen (at most two seconds).
  bool WaitForAdvert() {
    for (double t = 0; t < 2 && !ads.showing(); t += kStep) app.Frame(kStep);
    return ads.showing();
  }
  AdvertScreen* Screen() { return app.scenes().FindObjectOfType<AdvertScreen>(); }
  GameObject* Card() { return Screen() ? Screen()->panel.Get() : nullptr; }
  std::string Countdown() {
    Text* t = Screen() ? Screen()->countdown.Get() : nullptr;
    return t ? t->text() : "";
  }
};

TEST(AdvertScreen, TheEntryAdvertCoversTheScreenCountsDownAndGoesByItself) {
  HubWithAdverts hub;
  ASSERT_NE(hub.Screen(), nullptr) << "the start menu's advert object carries the card";
  hub.RunFor(0.05);
  ASSERT_NE(hub.Card(), nullptr);
  EXPECT_FALSE(hub.Card()->activeSelf()) << "no card before an advert shows";

  ASSERT_TRUE(hub.WaitForAdvert());
  hub.RunFor(0.05);
  EXPECT_TRUE(hub.Card()->activeInHierarchy());
  EXPECT_EQ(hub.Countdown(), "Closes in 3 s");
  hub.RunFor(1.2);
  EXPECT_EQ(hub.Countdown(), "Closes in 2 s");

  hub.RunFor(kShowSeconds);
  EXPECT_FALSE(hub.ads.showing());
  EXPECT_FALSE(hub.Card()->activeSelf()) << "the card goes with the advert";
}

TEST(AdvertScreen, TheHubOpenedOnItsOwnHasTheCardButAsksForNoEntryAdvert) {
  // The start-up advert is the start menu's: a player walking on into the hub sees no second.
  HubWithAdverts hub(kHubSceneName);
  hub.RunFor(0.05);
  ASSERT_NE(hub.Screen(), nullptr) << "the hub still brings the run's advert object";
  EXPECT_FALSE(hub.WaitForAdvert());
  EXPECT_EQ(hub.ads.shownCount(), 0);
}

TEST(AdvertScreen, TheCloseButtonEndsTheAdvertAtOnce) {
  HubWithAdverts hub;
  ASSERT_TRUE(hub.WaitForAdvert());
  hub.RunFor(0.1);
  ASSERT_NE(hub.Card(), nullptr);
  ASSERT_TRUE(hub.Card()->activeInHierarchy());
  hub.Screen()->Close();
  EXPECT_FALSE(hub.ads.showing());
  hub.RunFor(kStep);
  EXPECT_FALSE(hub.Card()->activeSelf());
  EXPECT_EQ(hub.ads.shownCount(), 1);
}

}  // namespace
}  // namespace romp::game
