/*
 * Runs the advert components of the game against the advert service of a test app and checks what
 * gets loaded, shown and paid. PokazInicializationScreept keeps the advert of the whole run,
 * AdsRewardWatch offers that advert for coins or flags, and Reclamiruyu loads one of its own for
 * games that drew zero. They share the app's Adverts service, the unit id in AdvertSettings and
 * the age in the profile store, which decides the child-directed tag. Requests can go out while an
 * object is being built, so age, unit and fill mode must be set before that, and time moves only
 * through Frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/ChangeSpawn.h"
#include "game/services/AdsRewardWatch.h"
#include "game/services/AdvertSettings.h"
#include "game/services/PokazInicializationScreept.h"
#include "game/services/Reclamiruyu.h"
#include "platform/Adverts.h"
#include "platform/PlatformTestSupport.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr const char* kFailedLine = "interstitial ad failed to load an ad with error : ";
constexpr const char* kLoadedLine = "Interstitial ad loaded with response : ";

// An app whose advertising service answers at once, with the game's unit set.
struct AdvertApp {
  App app;
  // Must stay declared after app: members are initialised in declaration order, and the service is
  // fetched from the finished app.
  Adverts& ads;

  explicit AdvertApp(AppConfig config = test::QuietApp("adverts"))
      : app(std::move(config)), ads(Adverts::Of(app)) {
    // With no delay a load is answered in the next frame, not inside the request, so tests run one
    // frame before they expect an advert.
    ads.config().loadDelaySeconds = 0;
    app.Get<AdvertSettings>().interstitialUnitId = "game-interstitial";
  }

  // The start menu's advert object, as its scene builds it.
  PokazInicializationScreept* MakeAdvertObject(bool showAD = true) {
    // The scope holds back the start of the new object until it closes on return. That is why
    // showAD can be set after AddComponent and still count, and why the first request is already
    // recorded when the caller gets the pointer.
    SceneManager::BuildScope scope(app.scenes());
    auto* ini = app.CreateObject("PokazInicialization")->AddComponent<PokazInicializationScreept>();
    ini->showAD = showAD;
    return ini;
  }
  // At the default step 50 frames make one second, which is the base for the frame counts in the
  // tests.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) app.Frame(dt);
  }
  // The result stays optional so that a tag never set differs from one set to false. A load that
  // was never made throws from at() and fails the test.
  std::optional<bool> TagOfLoad(size_t i) const {
    return ads.loads().at(i).configuration.tagForChildDirectedTreatment;
  }
};

TEST(PokazInicializationScreept, RequestsAreChildDirectedUnlessTheStoredAgeIsAbove13) {
  struct Row {
    std::optional<int> vozrast;
    bool childDirected;
  };
  // The limit lies between 13 and 14: 13 is still child-directed and 14 is not. A missing age and
  // a stored 0 both count as a child.
  for (const Row& r : {Row{std::nullopt, true}, Row{0, true}, Row{9, true}, Row{13, true},
                       Row{14, false}, Row{19, false}, Row{50, false}}) {
    SCOPED_TRACE(r.vozrast ? std::to_string(*r.vozrast) : "no age");
    AdvertApp a;
    if (r.vozrast) a.app.store().SetInt(ProfileKeys::kVozrast, *r.vozrast);
    a.MakeAdvertObject();
    ASSERT_EQ(a.ads.loads().size(), 1u);
    EXPECT_EQ(a.ads.loads()[0].unitId, "game-interstitial");
    EXPECT_EQ(a.TagOfLoad(0), std::optional(r.childDirected));
    // useCooke is set along with the request and is the opposite of the child-directed tag.
    EXPECT_EQ(PokazInicializationScreept::Values(a.app).useCooke, !r.childDirected);
    EXPECT_EQ(a.ads.initializeCalls(), 1);
  }
}

TEST(PokazInicializationScreept, TheTagFollowsAnAgeChangedBetweenTwoRequests) {
  struct Row {
    int before;
    int after;
  };
  // The rows cross the limit in both directions, and 14 to 13 does so by the smallest step.
  for (const Row& r : {Row{19, 9}, Row{9, 19}, Row{14, 13}}) {
    SCOPED_TRACE(std::to_string(r.before) + " then " + std::to_string(r.after));
    AdvertApp a;
    a.app.store().SetInt(ProfileKeys::kVozrast, r.before);
    PokazInicializationScreept* ini = a.MakeAdvertObject();
    a.Frames(1);
    // The cookies switch of the settings stores a new age and asks for a fresh advert.
    a.app.store().SetInt(ProfileKeys::kVozrast, r.after);
    ini->ReRequest();
    a.Frames(60);  // 1.2 s: the new request is made after 1 s
    ASSERT_EQ(a.ads.loads().size(), 2u);
    // The first load keeps the tag it was sent with. The age is read anew for each request, so
    // just the second load follows the change.
    EXPECT_EQ(a.TagOfLoad(0), std::optional(r.before <= 13));
    EXPECT_EQ(a.TagOfLoad(1), std::optional(r.after <= 13));
    EXPECT_EQ(PokazInicializationScreept::Values(a.app).useCooke, r.after > 13);
  }
}

TEST(PokazInicializationScreept, ALoadedAdvertShowsClosesAndTheNextLoadsOneSecondLater) {
  AdvertApp a;
  PokazInicializationScreept* ini = a.MakeAdvertObject();
  EXPECT_FALSE(ini->AdLoadedState()) << "loading";
  a.Frames(1);
  ASSERT_TRUE(ini->AdLoadedState());
  EXPECT_TRUE(a.app.log().Contains(kLoadedLine));
  // The component lets go of its handle when the advert is shown, so the test keeps one of its own
  // to look at the advert afterwards.
  InterstitialHandle shown = ini->interstitial;
  int closed = 0;
  shown->OnAdFullScreenContentClosed = [&] { ++closed; };

  // The operation is called by its name, so the test also fails if that name is no longer known to
  // the component.
  ASSERT_TRUE(ini->CallOperation("ZapuskInInvoke"));
  EXPECT_EQ(a.ads.shownCount(), 1);
  EXPECT_TRUE(shown->destroyed());
  EXPECT_FALSE(ini->interstitial);
  // The next request is scheduled by the show itself and doesn't wait for the advert to close.
  EXPECT_TRUE(ini->IsInvoking("RequestInterstitial"));
  a.Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(a.ads.showing());
  // Together with the frame above this makes 46 frames, or 0.92 s after the show, just short of
  // the 1 s delay. The 10 frames that follow bring it to 1.12 s, enough for the request and its
  // answer.
  a.Frames(45);
  EXPECT_EQ(a.ads.loads().size(), 1u) << "not before 1 s";
  a.Frames(10);
  EXPECT_EQ(a.ads.loads().size(), 2u);
  EXPECT_TRUE(ini->AdLoadedState());
  ini->ZapuskRewardAds();
  EXPECT_EQ(a.ads.shownCount(), 2) << "the reward button shows the same advert";
}

TEST(PokazInicializationScreept, AFailedLoadIsLoggedAsAnErrorAndLaterShowsDoNothing) {
  for (Adverts::FillMode fill : {Adverts::FillMode::NoFill, Adverts::FillMode::NetworkError}) {
    AdvertApp a;
    // The fill mode has to be set before the object is made, because the object sends its first
    // request while it is being built.
    a.ads.config().fill = fill;
    PokazInicializationScreept* ini = a.MakeAdvertObject();
    a.Frames(1);
    EXPECT_TRUE(a.app.log().ContainsError(kFailedLine));
    EXPECT_FALSE(ini->AdLoadedState());
    ini->ZapuskInInvoke();
    // These 100 frames are 2 s, twice the delay after which a show would bring a new request, so a
    // retry would be seen here.
    a.Frames(100);
    EXPECT_EQ(a.ads.shownCount(), 0);
    EXPECT_EQ(a.ads.loads().size(), 1u) << "no retry until asked";
    a.ads.config().fill = Adverts::FillMode::Fill;
    ini->ReRequest();
    a.Frames(60);
    EXPECT_TRUE(ini->AdLoadedState()) << "a later request may still fill";
  }
}

TEST(PokazInicializationScreept, AnUnsetAdvertUnitFailsLikeAnyLoadAndTheGameGoesOn) {
  AdvertApp a;
  a.app.Get<AdvertSettings>().interstitialUnitId.clear();
  PokazInicializationScreept* ini = a.MakeAdvertObject();
  a.Frames(3);
  EXPECT_TRUE(a.app.log().ContainsError(kFailedLine));
  ini->ZapuskInInvoke();
  EXPECT_EQ(a.ads.shownCount(), 0);
}

TEST(PokazInicializationScreept, ShowingBeforeAnythingLoadedDoesNothing) {
  AdvertApp a;
  // Ten seconds of loading against five frames, 0.1 s, leaves the request unanswered when the show
  // is attempted.
  a.ads.config().loadDelaySeconds = 10;
  PokazInicializationScreept* ini = a.MakeAdvertObject();
  a.Frames(5);
  ini->ZapuskReclami();
  EXPECT_EQ(a.ads.shownCount(), 0);
  // A new request follows a show that really took place. An attempt with nothing loaded leaves the
  // pending load alone.
  EXPECT_FALSE(ini->IsInvoking("RequestInterstitial")) << "no retry, no queue";
  EXPECT_EQ(a.ads.loads().size(), 1u);
}

TEST(PokazInicializationScreept, TheFirstObjectLivesForTheRunAndLaterCopiesRemoveThemselves) {
  AdvertApp a;
  a.app.scenes().AddScene(0, "Menu", [](App& app) {
    app.CreateObject("PokazInicialization")->AddComponent<PokazInicializationScreept>();
  });
  a.app.scenes().AddScene(1, "Level", [](App& app) { app.CreateObject("Floor"); });
  a.app.scenes().LoadScene(0);
  PokazInicializationScreept* first = PokazInicializationScreept::Find(a.app);
  ASSERT_NE(first, nullptr);
  // Checked through a reference, because the raw pointer would still compare equal to itself after
  // its object was destroyed.
  ObjectRef<PokazInicializationScreept> firstRef(first);
  a.Frames(1);
  a.app.scenes().LoadScene(1);
  EXPECT_EQ(firstRef.Get(), first) << "survives the scene load";
  // Loading the menu again builds a second copy beside the surviving one. The frame after it gives
  // the copy time to go, and the counts below show that it neither initialised the service nor
  // asked for an advert first.
  a.app.scenes().LoadScene(0);
  a.Frames(1);
  EXPECT_EQ(firstRef.Get(), first);
  EXPECT_EQ(a.app.scenes().FindObjectsOfType<PokazInicializationScreept>().size(), 1u);
  EXPECT_EQ(a.ads.initializeCalls(), 1);
  EXPECT_EQ(a.ads.loads().size(), 1u);
  // An inactive spell is no reason for the run's object to remove itself.
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);
  a.Frames(1);
  EXPECT_EQ(firstRef.Get(), first);
}

TEST(PokazInicializationScreept, ACopyWithAdvertsOffNeitherInitialisesNorLoads) {
  AdvertApp a;
  PokazInicializationScreept* ini = a.MakeAdvertObject(false);
  a.Frames(2);
  EXPECT_EQ(a.ads.initializeCalls(), 0);
  EXPECT_TRUE(a.ads.loads().empty());
  // oneInit stays false, so a copy with adverts off doesn't mark the app as initialised.
  EXPECT_FALSE(PokazInicializationScreept::Values(a.app).oneInit);
  ini->ZapuskInInvoke();
  EXPECT_EQ(a.ads.shownCount(), 0);
}

// The advert-for-coins button of a scene, next to the run's advert object.
struct RewardButton {
  AdvertApp a;
  AdsRewardWatch* watch = nullptr;
  GameObject* button = nullptr;
  Text* coins = nullptr;

  RewardButton(std::optional<int> vozrast, AppConfig config = test::QuietApp("reward"))
      : a(std::move(config)) {
    // The age goes in before either component exists: the advert object reads it for its tag and
    // the watch for canShowRewardAds, both during their start.
    if (vozrast) a.app.store().SetInt(ProfileKeys::kVozrast, *vozrast);
    a.MakeAdvertObject();
    // The scope delays the start of the watch until its button and coin text are assigned.
    SceneManager::BuildScope scope(a.app.scenes());
    GameObject* o = a.app.CreateObject("AdsRewardWatch");
    watch = o->AddComponent<AdsRewardWatch>();
    button = a.app.CreateObject("ButtonAdView");
    button->SetActive(false);
    watch->buttonAdView = button;
    coins = a.app.CreateObject("CoinText")->AddComponent<Text>();
    watch->coinText = coins;
  }
};

TEST(AdsRewardWatch, TheButtonAppearsOnlyForPlayersAbove13AndOnlyWithAnAdvertLoaded) {
  struct Row {
    std::optional<int> vozrast;
    bool shows;
  };
  for (const Row& r : {Row{std::nullopt, false}, Row{13, false}, Row{14, true}, Row{19, true}}) {
    SCOPED_TRACE(r.vozrast ? std::to_string(*r.vozrast) : "no age");
    RewardButton b(r.vozrast);
    // The age alone settles this flag at start. No frame has run yet, so no advert can have
    // arrived.
    EXPECT_EQ(b.watch->canShowRewardAds, r.shows);
    // The watch looks at intervals, so two stretches are needed: 250 frames reach 5 s, where the
    // button must still be hidden, and 260 more reach 10.2 s, past the second check.
    b.a.Frames(250);  // 5 s: the first check finds the advert object
    EXPECT_FALSE(b.button->activeSelf());
    b.a.Frames(260);  // the next check shows the button
    EXPECT_EQ(b.button->activeSelf(), r.shows);
    // For players of 13 or under the answer is false even though an advert has loaded.
    EXPECT_EQ(b.watch->CheckAdIniAdsLoad(), r.shows);
  }
}

TEST(AdsRewardWatch, WithoutALoadedAdvertTheButtonStaysHidden) {
  RewardButton b(19);
  b.a.ads.config().fill = Adverts::FillMode::NoFill;
  // The first request went out while fills were still on, so a second one is needed to get the
  // refusal. After it the earlier advert doesn't count any more. The 600 frames are 12 s, past two
  // checks of the button.
  PokazInicializationScreept::Find(b.a.app)->ReRequest();
  b.a.Frames(600);
  EXPECT_FALSE(b.button->activeSelf());
  EXPECT_FALSE(b.watch->CheckAdIniAdsLoad());
}

TEST(AdsRewardWatch, APressPays150CoinsFlushedAtOnceThenShowsTheAdvert) {
  test::TempDir dir;
  {
    AppConfig config = test::ProfileApp(dir.path, "reward");
    RewardButton b(19, config);
    b.a.app.store().SetInt(ProfileKeys::kCoin, 40);
    // Flushed beforehand so that the zero pending changes after the press can be credited to the
    // press. The sum is 40 + 150 = 190.
    b.a.app.store().Flush();
    b.a.Frames(1);
    // Switched on by hand to skip the ten seconds of checks. The press must then hide the button
    // itself.
    b.button->SetActive(true);
    ASSERT_TRUE(b.watch->CallOperation("WatchRewardAds"));
    EXPECT_EQ(b.a.app.store().GetInt(ProfileKeys::kCoin), 190);
    EXPECT_EQ(b.a.app.store().PendingChanges(), 0u) << "flushed with the reward";
    EXPECT_EQ(b.coins->text(), "190");
    EXPECT_FALSE(b.button->activeSelf());
    EXPECT_EQ(b.watch->timeToOpenButton, AdsRewardWatch::kAfterRewardSeconds);
    EXPECT_EQ(b.a.ads.shownCount(), 1);
    // A second copy of the profile on disk sees the coins while the game still runs.
    ProfileStore reopened(b.a.app.log());
    ASSERT_TRUE(reopened.Open(dir.path));
    EXPECT_EQ(reopened.GetInt(ProfileKeys::kCoin), 190);
  }
}

TEST(AdsRewardWatch, TheRewardDoesNotWaitForAnAdvertAndTheButtonComesBackAfter50Seconds) {
  RewardButton b(19);
  // Set after the first request was sent, so that advert still loads in the next frame and only
  // later ones take 8 s.
  b.a.ads.config().loadDelaySeconds = 8;  // the next advert is slow to come
  b.a.Frames(1);
  b.watch->WatchRewardAds();
  EXPECT_EQ(b.a.app.store().GetInt(ProfileKeys::kCoin), 150);
  EXPECT_EQ(b.a.ads.shownCount(), 1);
  b.watch->WatchRewardAds();  // pressed again before anything loaded: paid, nothing shown
  EXPECT_EQ(b.a.app.store().GetInt(ProfileKeys::kCoin), 300);
  EXPECT_EQ(b.a.ads.shownCount(), 1);
  // 49 s after the presses the next advert has long been loaded, since it was asked for after 1 s
  // and took 8 s. What still hides the button is the 50 s wait, and the 2 s below carry the clock
  // past it.
  b.a.Frames(49 * 50);
  EXPECT_FALSE(b.button->activeSelf()) << "not before 50 s";
  b.a.Frames(2 * 50);
  EXPECT_TRUE(b.button->activeSelf());
}

TEST(AdsRewardWatch, OnTheRaceLevelThePressGivesFlagsNotCoins) {
  RewardButton b(19);
  b.watch->inFull = true;
  ChangeSpawn* spawn = nullptr;
  {
    SceneManager::BuildScope scope(b.a.app.scenes());
    spawn = b.a.app.CreateObject("ChangeSpawn")->AddComponent<ChangeSpawn>();
  }
  b.a.Frames(1);
  // The starting number is read and not assumed, so the test depends only on the 2 flags added by
  // the press.
  int flags = spawn->currentNumberOfFlag;
  b.watch->WatchRewardAds();
  EXPECT_EQ(spawn->currentNumberOfFlag, flags + 2);
  EXPECT_EQ(b.a.app.store().GetInt(ProfileKeys::kCoin), 0);
  EXPECT_EQ(b.a.ads.shownCount(), 1);
}

TEST(AdsRewardWatch, WithNoAdvertObjectTheButtonReportsNothingLoaded) {
  App app(test::QuietApp());
  app.store().SetInt(ProfileKeys::kVozrast, 30);
  // Made without a build scope, so it starts at once and its flag can be read on the next line.
  // Neither button nor coin text is assigned, and the press has to cope with that.
  AdsRewardWatch* watch = app.CreateObject("AdsRewardWatch")->AddComponent<AdsRewardWatch>();
  EXPECT_TRUE(watch->canShowRewardAds);
  EXPECT_FALSE(watch->CheckAdIniAdsLoad());
  watch->WatchRewardAds();
  EXPECT_EQ(app.store().GetInt(ProfileKeys::kCoin), 150) << "paid without any advert";
}

// A classic game with its own advert component. The draw gives a number from 0 up to but not
// including chance, and 0 means an advert, so a chance of 1 makes the advert certain. The seed
// makes the draw repeatable. The scope lets chance be set before the draw takes place.
struct ClassicGame {
  AdvertApp a;
  Reclamiruyu* ads = nullptr;
  ClassicGame(int chance, uint64_t seed) : a(test::QuietApp("classic", seed)) {
    SceneManager::BuildScope scope(a.app.scenes());
    ads = a.app.CreateObject("Reclamiruyu")->AddComponent<Reclamiruyu>();
    ads->chance = chance;
  }
};

TEST(Reclamiruyu, AGameThatDrewZeroShowsItsAdvertAfterTheGameEnds) {
  ClassicGame g(1, 7);
  EXPECT_EQ(g.ads->currentNumber, 0);
  ASSERT_EQ(g.a.ads.loads().size(), 1u);
  EXPECT_EQ(g.a.ads.loads()[0].unitId, "game-interstitial") << "the same unit as the run's";
  EXPECT_EQ(g.a.TagOfLoad(0), std::optional(true)) << "no stored age: child-directed";
  g.a.Frames(1);
  ASSERT_TRUE(g.ads->interstitial);
  g.ads->Reklamiruiu();
  // 30 frames are 0.6 s, short of the 0.65 s wait, and the 5 after them make 0.7 s.
  g.a.Frames(30);
  EXPECT_EQ(g.a.ads.shownCount(), 0) << "0.65 s after the game ends";
  g.a.Frames(5);
  EXPECT_EQ(g.a.ads.shownCount(), 1);
  EXPECT_FALSE(g.ads->interstitial);
}

TEST(Reclamiruyu, OnlyGamesThatDrewZeroLoadOrShowAndOnlyWhenLoaded) {
  int withAdvert = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    ClassicGame g(3, seed);
    g.a.ads.config().loadDelaySeconds = 0.5;
    SCOPED_TRACE(seed);
    ASSERT_GE(g.ads->currentNumber, 0);
    ASSERT_LT(g.ads->currentNumber, 3);
    bool drewZero = g.ads->currentNumber == 0;
    EXPECT_EQ(g.a.ads.loads().size(), drewZero ? 1u : 0u);
    // No frame has run since the request, so there is no answer yet and the call must not show or
    // queue anything.
    g.ads->ZapuskReclami();  // still loading: nothing
    EXPECT_EQ(g.a.ads.shownCount(), 0);
    g.a.Frames(30);
    g.ads->Reklamiruiu();
    g.a.Frames(35);
    EXPECT_EQ(g.a.ads.shownCount(), drewZero ? 1 : 0);
    withAdvert += drewZero;
  }
  // One game in three should draw zero, about 20 of 60. The wide bounds only catch a draw that
  // ignores chance or hardly ever gives zero.
  EXPECT_GT(withAdvert, 5);
  EXPECT_LT(withAdvert, 40);
}

TEST(Reclamiruyu, TheBetGameDrawsAgainAndRequestsAfterAQuarterSecond) {
  ClassicGame g(1, 3);
  g.a.Frames(1);
  g.ads->ZapuskReclami();
  EXPECT_EQ(g.a.ads.shownCount(), 1);
  g.a.app.store().SetInt(ProfileKeys::kVozrast, 20);
  // With a chance of 1 the new draw is zero again, so a second request is certain. It leaves after
  // 0.25 s: none is recorded right after the call, and one is there after 14 frames, or 0.28 s.
  g.ads->BatRequest();
  EXPECT_EQ(g.a.ads.loads().size(), 1u);
  g.a.Frames(14);
  ASSERT_EQ(g.a.ads.loads().size(), 2u);
  EXPECT_EQ(g.a.TagOfLoad(1), std::optional(false)) << "the new age counts for this request";
  g.a.Frames(1);
  EXPECT_TRUE(g.ads->interstitial);
}

TEST(Reclamiruyu, AFailedLoadIsLoggedAndTheGameOverShowsNothing) {
  ClassicGame g(1, 5);
  g.a.ads.config().fill = Adverts::FillMode::NoFill;
  g.ads->RequestInterstitial();  // the first request had already gone out with a fill
  g.a.Frames(1);
  EXPECT_TRUE(g.a.app.log().ContainsError(kFailedLine));
  EXPECT_FALSE(g.ads->interstitial);
  g.ads->Reklamiruiu();
  // 40 frames are 0.8 s, past the 0.65 s after which a loaded advert would have been shown.
  g.a.Frames(40);
  EXPECT_EQ(g.a.ads.shownCount(), 0);
}

}  // namespace
}  // namespace romp::game
