/*
 * Drives the advert service of an App through loading, showing, failing and consent, with its
 * config set in place of a real network. A request only queues work; its callback arrives during a
 * later App::Frame, so the tests set the config first, make the request, run frames and then look
 * at the results. Show is different and reports opening or failure before it returns. Loaded and
 * Into collect what an interstitial load hands back.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "platform/Adverts.h"

namespace romp {
namespace {

// The call count is kept next to the result so that a callback that never came and one that came
// twice can both be told from a normal answer.
struct Loaded {
  InterstitialHandle ad;
  std::optional<AdvertError> error;
  int calls = 0;
};

// The callback holds a reference to out, so out must stay alive for as long as the load can still
// complete.
Adverts::InterstitialCallback Into(Loaded& out) {
  return [&out](InterstitialHandle ad, std::optional<AdvertError> error) {
    out.ad = std::move(ad);
    out.error = std::move(error);
    ++out.calls;
  };
}

TEST(Adverts, InitialisationCompletesInALaterFrame) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  int completed = 0;
  ads.Initialize([&] { ++completed; });
  EXPECT_EQ(completed, 0) << "the service answers asynchronously";
  EXPECT_FALSE(ads.initialized());
  // One frame is enough, as initialisation does not wait for the load delay.
  app.Frame(0.02);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(ads.initialized());
  EXPECT_EQ(&Adverts::Of(app), &ads) << "one service per app";
}

// The frames add up to 0.05 and then 0.11 s, one on each side of the 0.1 s delay, so the callback
// has to come in the second.
TEST(Adverts, ALoadCompletesAfterItsDelayAndShowsOnceWithItsClosedCallback) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  ads.config().loadDelaySeconds = 0.1;
  Loaded l;
  ads.LoadInterstitial("unit-1", AdvertRequest{}, Into(l));
  app.Frame(0.05);
  EXPECT_EQ(l.calls, 0) << "still loading";
  app.Frame(0.06);
  ASSERT_EQ(l.calls, 1);
  ASSERT_TRUE(l.ad);
  EXPECT_FALSE(l.error);
  EXPECT_TRUE(l.ad->CanShowAd());
  EXPECT_NE(l.ad->ResponseInfo().find("unit-1"), std::string::npos);

  int opened = 0, closed = 0;
  l.ad->OnAdFullScreenContentOpened = [&] { ++opened; };
  l.ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  l.ad->Show();
  // No frame has run since Show, so the opened callback was called from inside it, and the advert
  // was used up at the same moment.
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ads.showing());
  EXPECT_EQ(ads.shownCount(), 1);
  EXPECT_FALSE(l.ad->CanShowAd()) << "an advert shows once";
  // The closed callback is stored on the advert itself, so it can still run below only if
  // something other than this handle keeps the advert alive while it is on screen.
  l.ad.reset();  // the game lets go of its handle at once; the screen stays until closed
  app.Frame(0.02);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.showing());
}

// The handle and the error exclude each other: a failed load gives a null handle and a set error.
// The last row leaves the fill mode at Fill, so its error has to come from the request and not
// from the mode.
TEST(Adverts, FailuresComeBackAsErrorsWithoutAnAdvert) {
  struct Row {
    Adverts::FillMode fill;
    std::string unit;
    AdvertError::Code code;
  };
  for (const Row& row : {Row{Adverts::FillMode::NoFill, "u", AdvertError::Code::NoFill},
                         Row{Adverts::FillMode::NetworkError, "u", AdvertError::Code::NetworkError},
                         Row{Adverts::FillMode::Fill, "", AdvertError::Code::InvalidRequest}}) {
    SCOPED_TRACE(static_cast<int>(row.code));
    App app(test::QuietApp());
    Adverts& ads = Adverts::Of(app);
    ads.config().fill = row.fill;
    ads.config().loadDelaySeconds = 0;
    Loaded l;
    ads.LoadInterstitial(row.unit, AdvertRequest{}, Into(l));
    app.Frame(0.02);
    ASSERT_EQ(l.calls, 1);
    EXPECT_FALSE(l.ad);
    ASSERT_TRUE(l.error);
    EXPECT_EQ(l.error->code, row.code);
    EXPECT_FALSE(l.error->ToString().empty());
  }
}

// Twenty paused frames make 0.4 s of real time, four times the delay, yet none of it counts on the
// scaled clock. After that, seven frames give 0.14 s, which passes 0.1 s with room for rounding.
TEST(Adverts, ALoadDelayInScaledTimeWaitsWhileTheGameIsPaused) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  ads.config().loadDelaySeconds = 0.1;
  ads.config().loadClock = Adverts::Clock::Scaled;
  Loaded l;
  ads.LoadInterstitial("u", AdvertRequest{}, Into(l));
  app.time().SetTimeScale(0);
  for (int i = 0; i < 20; ++i) app.Frame(0.02);
  EXPECT_EQ(l.calls, 0);
  app.time().SetTimeScale(1);
  for (int i = 0; i < 7; ++i) app.Frame(0.02);
  EXPECT_EQ(l.calls, 1);
}

// Both adverts come from the same unit but have separate states: destroying b leaves a free to
// show. A refused Show calls the failure callback at once and does not add to the shown count.
TEST(Adverts, DestroyedOrShownAdvertsCannotBeShownAndSayWhy) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  ads.config().loadDelaySeconds = 0;
  Loaded a, b;
  ads.LoadInterstitial("u", AdvertRequest{}, Into(a));
  ads.LoadInterstitial("u", AdvertRequest{}, Into(b));
  app.Frame(0.02);
  ASSERT_TRUE(a.ad && b.ad);
  int failures = 0;
  // Set before Destroy and still called afterwards, so destroying an advert must not clear its
  // callbacks.
  b.ad->OnAdFullScreenContentFailed = [&](const AdvertError&) { ++failures; };
  b.ad->Destroy();
  EXPECT_FALSE(b.ad->CanShowAd());
  b.ad->Show();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ads.shownCount(), 0);

  a.ad->Show();
  a.ad->OnAdFullScreenContentFailed = [&](const AdvertError&) { ++failures; };
  a.ad->Show();
  EXPECT_EQ(failures, 2) << "a second show of the same advert fails";
  EXPECT_EQ(ads.shownCount(), 1);
}

// No frame runs, so the record is made when the load is requested. Each entry keeps the
// configuration of its own moment, and later changes leave it alone. The tag has three states,
// since never set differs from set to false. A null callback is accepted.
TEST(Adverts, EveryLoadRecordsTheRequestConfigurationInForce) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  ads.LoadInterstitial("u", AdvertRequest{}, nullptr);
  ads.SetRequestConfiguration({true});
  ads.LoadInterstitial("u", AdvertRequest{}, nullptr);
  ads.SetRequestConfiguration({false});
  ads.LoadRewarded("r", AdvertRequest{}, nullptr);
  ASSERT_EQ(ads.loads().size(), 3u);
  EXPECT_FALSE(ads.loads()[0].configuration.tagForChildDirectedTreatment.has_value());
  EXPECT_EQ(ads.loads()[1].configuration.tagForChildDirectedTreatment, std::optional(true));
  EXPECT_EQ(ads.loads()[2].configuration.tagForChildDirectedTreatment, std::optional(false));
  EXPECT_TRUE(ads.loads()[2].rewarded);
}

// The frames reach 0.25 s and then 0.55 s around a showing time of 0.5 s. The reward must come
// before the closed callback, so that a game can rely on having it when it resumes.
TEST(Adverts, ARewardedAdvertGrantsItsRewardWhenWatchedToTheEnd) {
  App app(test::QuietApp());
  Adverts& ads = Adverts::Of(app);
  ads.config().loadDelaySeconds = 0;
  ads.config().showSeconds = 0.5;
  RewardedHandle ad;
  ads.LoadRewarded("r", AdvertRequest{},
                   [&](RewardedHandle a, std::optional<AdvertError>) { ad = std::move(a); });
  app.Frame(0.02);
  ASSERT_TRUE(ad);
  std::vector<std::string> order;
  AdvertReward got;
  ad->OnAdFullScreenContentClosed = [&] { order.push_back("closed"); };
  ad->Show([&](const AdvertReward& r) {
    got = r;
    order.push_back("reward");
  });
  app.Frame(0.25);
  EXPECT_TRUE(order.empty()) << "still watching";
  app.Frame(0.3);
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
  EXPECT_EQ(got.type, "coins");
  EXPECT_EQ(got.amount, 150);
}

// A failed update still calls back once and still counts as an update; only the error tells the
// two runs apart.
TEST(Adverts, ConsentUpdatesReportAnErrorInFailureMode) {
  for (bool fails : {false, true}) {
    App app(test::QuietApp());
    Adverts& ads = Adverts::Of(app);
    ads.config().loadDelaySeconds = 0;
    ads.config().consentFails = fails;
    int calls = 0;
    std::optional<AdvertError> error;
    ads.RequestConsentInfoUpdate(false, [&](std::optional<AdvertError> e) {
      error = e;
      ++calls;
    });
    app.Frame(0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error.has_value(), fails);
    EXPECT_EQ(ads.consentUpdates(), 1);
  }
}

// The handle is declared outside the inner block and so outlives the app and its service. Show
// must then notice that the service is gone and report a failure through the handle's own
// callback.
TEST(Adverts, AHandleKeptPastItsAppCannotShow) {
  InterstitialHandle kept;
  {
    App app(test::QuietApp());
    Adverts& ads = Adverts::Of(app);
    ads.config().loadDelaySeconds = 0;
    ads.LoadInterstitial("u", AdvertRequest{},
                         [&](InterstitialHandle a, std::optional<AdvertError>) { kept = a; });
    app.Frame(0.02);
    ASSERT_TRUE(kept);
  }
  EXPECT_FALSE(kept->CanShowAd());
  int failures = 0;
  kept->OnAdFullScreenContentFailed = [&](const AdvertError&) { ++failures; };
  kept->Show();
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace romp
