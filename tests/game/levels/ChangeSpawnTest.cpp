/*
 * Drives the ChangeSpawn panel of a course by hand and checks what it does to its buttons, its
 * flag stock and the runner. Each test builds a FlagCourse, lets at least one frame pass so the
 * components have started, then writes the panel's fields and calls its methods directly. Results
 * are read back from the scene: the dropped copies, the button's state and colours, the texts and
 * which offers are open. The checkpoint tests add a ProgressBar and a stored index, and the last
 * test lets a networked runner's own states switch the panel between waiting and running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/ChangeSpawn.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "game/services/AdsRewardWatch.h"
#include "game/services/AdvertSettings.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "platform/Adverts.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

// Seconds() turns a time into frames with this step, so 2.9 s is 145 frames.
constexpr double kDt = 0.02;
// The panel gets this name in flagObj and the app gets the template under the same name, so the
// two must match for a drop to appear.
constexpr const char* kFlagTemplate = "DroppedFlag";

// Marks a copy of the flag template, so the test can count the drops.
class DroppedFlagMark : public Component {};

// The course's flag panel as the scene builds it: ChangeSpawn with its guide and advert button
// on one object, the flag button (child 0 image, child 1 text), the stock text, both advert
// offers, and a runner. The ground is a box whose top is at y = 0 under x in [-5, 5]; the gap
// beyond x = 20 has nothing under it.
struct FlagCourse {
  // The raw pointers below refer to objects created through this app and are valid only as long as
  // the fixture lives.
  App app{test::QuietApp("flag-panel")};
  ChangeSpawn* spawn = nullptr;
  GuideClickToSave* guide = nullptr;
  GameObject* guidePanel = nullptr;
  Button* button = nullptr;
  Image* buttonImage = nullptr;
  Text* buttonText = nullptr;
  Text* stock = nullptr;
  GameObject* adsRun = nullptr;
  GameObject* adsWait = nullptr;
  GameObject* runner = nullptr;

  // `advertAfter` < 0: no advert ever loads; else one is ready that many seconds in.
  explicit FlagCourse(double advertAfter = -1) {
    // Zero counts as an advert that is ready at once, so the test is for a negative value and not
    // for zero. The age, the load delay and the unit id are set before the advert component is
    // created further down.
    if (advertAfter >= 0) {
      app.store().SetInt(ProfileKeys::kVozrast, 19);  // old enough for rewarded adverts
      Adverts::Of(app).config().loadDelaySeconds = advertAfter;
      app.Get<AdvertSettings>().interstitialUnitId = "game-interstitial";
    }
    // The builder runs on the new copy, so a flag dropped by the panel carries the mark that
    // Drops() searches for.
    app.templates().Register(kFlagTemplate, [](GameObject& o) {
      o.SetTag("Respawn");
      o.AddComponent<DroppedFlagMark>();
    });
    // The scope lasts until the constructor returns, so the objects below and the links between
    // them are all set up inside it.
    SceneManager::BuildScope scope(app.scenes());
    if (advertAfter >= 0)
      app.CreateObject("PokazInicialization")->AddComponent<PokazInicializationScreept>();
    GameObject* ground = app.CreateObject("Ground");
    // A box one unit high centred at y = -0.5 has its top at 0. Its length of 200 reaches from z =
    // -100 to 100, so the runner's z = 30 is well inside and only x decides between ground and
    // gap.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 200});

    GameObject* panel = app.CreateObject("ProgressBar");
    spawn = panel->AddComponent<ChangeSpawn>();
    guide = panel->AddComponent<GuideClickToSave>();
    panel->AddComponent<AdsRewardWatch>();
    spawn->flagObj = kFlagTemplate;
    guidePanel = app.CreateObject("GuideSavePanel");
    guide->guideSavePanel = guidePanel;

    GameObject* b = app.CreateObject("ButtonFlag");
    b->AddComponent<RectTransform>();
    button = b->AddComponent<Button>();
    GameObject* image = app.CreateObject("Image", b);
    image->AddComponent<RectTransform>();
    buttonImage = image->AddComponent<Image>();
    GameObject* label = app.CreateObject("Text", b);
    label->AddComponent<RectTransform>();
    buttonText = label->AddComponent<Text>();
    spawn->buttonFlag = button;
    stock = app.CreateObject("FlagText")->AddComponent<Text>();
    spawn->flagText = stock;
    adsRun = app.CreateObject("ButtonAdsRun");
    adsWait = app.CreateObject("ButtonAds");
    spawn->buttonAdsRun = adsRun;
    spawn->buttonAds = adsWait;

    runner = app.CreateObject("Runner");
    // Drops are measured from this object's position. A test that brings its own runner has to
    // replace the pointer.
    spawn->pers = runner;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kDt);
  }
  // The added half rounds to the nearest frame. A quotient such as 2.9 / 0.02 may come out just
  // under 145, and plain truncation would then lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  // Searches the scene anew on each call, so the result holds the copies present at that moment.
  std::vector<GameObject*> Drops() {
    std::vector<GameObject*> out;
    for (auto* mark : app.scenes().FindObjectsOfType<DroppedFlagMark>())
      out.push_back(&mark->gameObject());
    return out;
  }
  // The runner stands on the ground, or over the gap.
  void RunnerOverGround() { runner->transform().SetPosition({0, 0, 30}); }
  // x = 20 lies 15 past the edge of the ground at x = 5, while z stays the same as over the
  // ground.
  void RunnerOverGap() { runner->transform().SetPosition({20, 0, 30}); }
};

// ---- the flag button ----

TEST(ChangeSpawn, TheFlagButtonWorksOnlyWithFlagsInStockAndWearsTheSchemesColours) {
  // c is the one value expected for red, green and blue alike, and a is the opacity.
  struct Row {
    bool dark;
    int stockCount;
    bool interactable;
    float c, a;
  };
  // The scheme picks the shade, 0.18 for dark and 1 for light, and the stock picks the opacity
  // within it: 0.72 or 0.47 for dark, 0.55 or 0.35 for light. A stock of -2 has to look and act
  // like an empty one.
  for (const Row& r : {Row{true, 1, true, 0.18f, 0.72f}, Row{true, 0, false, 0.18f, 0.47f},
                       Row{false, 3, true, 1, 0.55f}, Row{false, 0, false, 1, 0.35f},
                       Row{true, -2, false, 0.18f, 0.47f}}) {
    SCOPED_TRACE(std::to_string(r.dark) + " " + std::to_string(r.stockCount));
    FlagCourse f;
    // The first frame comes before the fields are written, so the panel's start-up is over when
    // the values under test go in.
    f.Frames(1);
    f.spawn->idDarkColourButtonFlag = r.dark;
    f.spawn->currentNumberOfFlag = r.stockCount;
    f.spawn->ChangeColourButtonFlag();
    EXPECT_EQ(f.button->interactable(), r.interactable);
    // The image and the text are compared through their common base, since both must wear the same
    // colour.
    for (const Graphic* g :
         {static_cast<const Graphic*>(f.buttonImage), static_cast<const Graphic*>(f.buttonText)}) {
      Color got = g->color();
      EXPECT_FLOAT_EQ(got.r, r.c);
      EXPECT_FLOAT_EQ(got.g, r.c);
      EXPECT_FLOAT_EQ(got.b, r.c);
      EXPECT_FLOAT_EQ(got.a, r.a);
    }
  }
}

// A drop takes one flag from the stock and a refused drop takes none. At 4.5 up the ground is
// within reach, so a stock of 1 becomes 0 and the flag lies at y = 0; at 5.5 it is out of reach
// and the stock stays 2.
TEST(ChangeSpawn, ADropNeedsGroundWithinFiveBelowAndAFlagInStock) {
  struct Row {
    const char* what;
    int stockBefore;
    float runnerY;  // above the ground top (y = 0)
    bool overGround;
    bool dropped;
    int stockAfter;
  };
  for (const Row& r :
       {Row{"on the ground", 2, 0, true, true, 1},
        Row{"jumping 4.5 above the ground", 1, 4.5f, true, true, 0},
        Row{"5.5 above the ground: too deep", 2, 5.5f, true, false, 2},
        Row{"over the gap", 2, 0, false, false, 2}, Row{"empty stock", 0, 0, true, false, 0}}) {
    SCOPED_TRACE(r.what);
    FlagCourse f;
    f.Frames(1);
    f.spawn->currentNumberOfFlag = r.stockBefore;
    f.runner->transform().SetPosition({r.overGround ? 0.0f : 20.0f, r.runnerY, 30});
    // Opened by hand, so that its closing can be seen in the refused rows as well.
    f.guidePanel->SetActive(true);
    // Calls the handler directly instead of pressing the button, so the empty stock is tested in
    // the handler itself and not only through the button being switched off.
    f.spawn->OnClickButtonSpawn();
    std::vector<GameObject*> drops = f.Drops();
    // Stops the row on a wrong count, because drops[0] is read below.
    ASSERT_EQ(drops.size(), r.dropped ? 1u : 0u);
    if (r.dropped) {
      Vector3 at = drops[0]->transform().position();
      EXPECT_NEAR(at.x, 0, 1e-4f);
      EXPECT_NEAR(at.y, 0, 1e-4f) << "on the ground under the runner";
      EXPECT_NEAR(at.z, 30, 1e-4f);
      EXPECT_EQ(drops[0]->GetComponent<net::NetworkView>(), nullptr) << "a local copy";
    }
    EXPECT_EQ(f.spawn->currentNumberOfFlag, r.stockAfter);
    EXPECT_EQ(f.button->interactable(), r.stockAfter > 0) << "recoloured";
    EXPECT_FALSE(f.guidePanel->activeSelf()) << "the save guide closes in any case";
  }
}

// ---- rewards ----

TEST(ChangeSpawn, ARewardWhileWaitingGrantsTwoAndWhileRunningDropsOneAtOnce) {
  // A reward while waiting adds two flags: 3 becomes 5. While running the result is that of one
  // flag added and dropped at once, so 2 stays 2 with one copy on the ground. Over the gap the
  // drop fails and the added flag remains, so 0 becomes 1.
  struct Row {
    const char* what;
    bool waiting;
    bool overGround;
    int stockBefore;
    size_t drops;
    int stockAfter;
  };
  for (const Row& r :
       {Row{"waiting", true, true, 0, 0, 2}, Row{"waiting, some left", true, true, 3, 0, 5},
        Row{"running, empty stock", false, true, 0, 1, 0},
        Row{"running, some left", false, true, 2, 1, 2},
        Row{"running over the gap: the flag is kept", false, false, 0, 0, 1}}) {
    SCOPED_TRACE(r.what);
    FlagCourse f;
    f.Frames(1);
    // The mode is chosen before the reward because the same ClickToReward call acts differently in
    // each.
    if (r.waiting) {
      f.spawn->CheckInStay();
    } else {
      f.spawn->CheckInRun();
    }
    f.spawn->currentNumberOfFlag = r.stockBefore;
    if (r.overGround) {
      f.RunnerOverGround();
    } else {
      f.RunnerOverGap();
    }
    // Both offers are opened by hand, whatever the mode left them at, so the checks below show
    // that the reward closes them.
    f.adsRun->SetActive(true);
    f.adsWait->SetActive(true);
    f.spawn->ClickToReward();
    EXPECT_EQ(f.Drops().size(), r.drops);
    EXPECT_EQ(f.spawn->currentNumberOfFlag, r.stockAfter);
    EXPECT_EQ(f.stock->text(), std::to_string(r.stockAfter));
    EXPECT_FALSE(f.adsRun->activeSelf());
    EXPECT_FALSE(f.adsWait->activeSelf());
  }
}

// The stock is not written here: the panel starts with one flag, and the two granted while waiting
// make 3.
TEST(ChangeSpawn, TheRewardedAdvertReachesThePanelThroughTheAdvertButton) {
  FlagCourse f(0);
  f.Frames(1);
  f.spawn->CheckInStay();
  auto* watch = f.spawn->GetComponent<AdsRewardWatch>();
  watch->inFull = true;
  // No frame runs between this call and the check, so the reward has to reach the panel before the
  // call returns.
  watch->WatchRewardAds();
  EXPECT_EQ(f.spawn->currentNumberOfFlag, 3);
}

// ---- running and waiting ----

TEST(ChangeSpawn, RunningAndWaitingOfferTheRightAdvertAndTheRightButton) {
  // The offer for a running player needs both a ready advert and an empty stock, while the one for
  // a waiting player needs only the advert.
  struct Row {
    bool advert;
    int stockCount;
    bool adsRunWhileRunning;
    bool adsWhileWaiting;
  };
  for (const Row& r : {Row{true, 0, true, true}, Row{true, 2, false, true},
                       Row{false, 0, false, false}, Row{false, 2, false, false}}) {
    SCOPED_TRACE(std::to_string(r.advert) + " " + std::to_string(r.stockCount));
    FlagCourse f(r.advert ? 0 : -1);
    f.Frames(1);
    f.spawn->currentNumberOfFlag = r.stockCount;
    // Opened first, so that CheckInRun has something to close.
    f.adsWait->SetActive(true);
    f.spawn->CheckInRun();
    EXPECT_FALSE(f.spawn->stay);
    EXPECT_FALSE(f.adsWait->activeSelf());
    EXPECT_EQ(f.adsRun->activeSelf(), r.adsRunWhileRunning);
    EXPECT_EQ(f.button->interactable(), r.stockCount > 0);
    EXPECT_EQ(f.stock->text(), std::to_string(r.stockCount));

    // Goes on from the running state with the same stock, so the row with two flags shows that
    // waiting alone switches the button off.
    f.spawn->CheckInStay();
    EXPECT_TRUE(f.spawn->stay);
    EXPECT_EQ(f.adsWait->activeSelf(), r.adsWhileWaiting);
    EXPECT_FALSE(f.adsRun->activeSelf());
    EXPECT_FALSE(f.button->interactable()) << "no drop while waiting, whatever the stock";
    // The scheme is not set in this test. 0.47 is the dark scheme's opacity for an empty stock;
    // the light one would give 0.35.
    EXPECT_FLOAT_EQ(f.buttonImage->color().a, 0.47f) << "the colour of an empty stock";
  }
}

// The advert loads at 1 s, but the panel looks again only when timer1 runs out. The waits bring
// the clock to about 2.9 s, 3.1 s, 12.8 s and 13.3 s, on either side of the re-checks due near 3 s
// and 13 s.
TEST(ChangeSpawn, WhileRunningOutOfFlagsTheAdvertOfferIsRecheckedEveryTenSeconds) {
  FlagCourse f(1.0);  // the advert is ready one second in
  f.spawn->checkAdInUpdate = true;
  f.spawn->currentNumberOfFlag = 0;
  f.Frames(1);
  f.spawn->CheckInRun();
  EXPECT_FALSE(f.adsRun->activeSelf()) << "nothing loaded yet";
  f.Seconds(2.9);
  EXPECT_FALSE(f.adsRun->activeSelf()) << "loaded, but the first re-check comes at 3 s";
  f.Seconds(0.2);
  EXPECT_TRUE(f.adsRun->activeSelf());
  // Only about a tenth of a second of the new countdown can have passed by now, which the margin
  // of 0.2 allows for.
  EXPECT_GT(f.spawn->timer1, ChangeSpawn::kRecheckSeconds - 0.2f) << "the next one in 10 s";

  // Closed by hand, so only another re-check can open it again.
  f.adsRun->SetActive(false);
  f.Seconds(9.7);
  EXPECT_FALSE(f.adsRun->activeSelf());
  f.Seconds(0.5);
  EXPECT_TRUE(f.adsRun->activeSelf()) << "the next re-check, ten seconds on";
}

// Each row breaks just one of the conditions for a re-check: the switch, the empty stock or the
// running state. An advert is ready throughout, so a missing offer cannot be put down to the
// advert.
TEST(ChangeSpawn, NoRecheckWhenSwitchedOffWithFlagsLeftOrWhileWaiting) {
  struct Row {
    const char* what;
    bool check;
    int stockCount;
    bool waiting;
  };
  for (const Row& r : {Row{"switched off", false, 0, false}, Row{"flags left", true, 1, false},
                       Row{"waiting", true, 0, true}}) {
    SCOPED_TRACE(r.what);
    FlagCourse f(0);
    f.spawn->checkAdInUpdate = r.check;
    f.Frames(1);
    f.spawn->currentNumberOfFlag = r.stockCount;
    if (r.waiting) {
      f.spawn->CheckInStay();
    } else {
      f.spawn->CheckInRun();
    }
    // With an empty stock CheckInRun opens this offer by itself, as in the first row. It is closed
    // here so that an open one later could only come from a re-check.
    f.adsRun->SetActive(false);
    // Four seconds go past the first re-check time, yet timer1 must still hold its full starting
    // value: the countdown is not merely ignored, it does not run.
    f.Seconds(4);
    EXPECT_FLOAT_EQ(f.spawn->timer1, ChangeSpawn::kFirstRecheckSeconds);
    EXPECT_FALSE(f.adsRun->activeSelf());
    EXPECT_EQ(f.spawn->stay, r.waiting) << "a waiting runner is not taken for a running one";
  }
}

// ---- the checkpoint choice ----

TEST(ChangeSpawn, TheChoiceMovesTheRunnerBetweenTheFirstAndTheFurthestCheckpoint) {
  // Five checkpoints stand 10 apart in z, so the runner's z divided by 10 is the index it was
  // moved to. The stored index 3 is the limit, which leaves the fifth checkpoint, index 4, out of
  // reach.
  FlagCourse f;
  GameObject* parent = f.app.CreateObject("Saves");
  for (int i = 0; i < 5; ++i)
    f.app.CreateObject("Save", parent)->transform().SetPosition({0, 1, 10.0f * i});
  auto* bar = f.spawn->gameObject().AddComponent<ProgressBar>();
  bar->flagsParent = parent;
  f.spawn->progressBar = bar;
  Text* index = f.app.CreateObject("SpawnNumber")->AddComponent<Text>();
  f.spawn->spawnNumberText = index;
  GameObject* panel = f.app.CreateObject("PanelSpawn");
  panel->SetActive(false);
  f.spawn->panelSpawn = panel;
  f.app.store().SetInt(ProfileKeys::kScalePosBet, 3);
  f.Frames(1);
  // Differs from the stored 3, so the check after opening can tell the bar's current flag from the
  // furthest one.
  bar->currentFlag = 2;

  f.spawn->OpenPanel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(f.spawn->maxSpawn, 3);
  EXPECT_EQ(f.spawn->currentSpawn, 2) << "starts at the bar's current flag";
  EXPECT_EQ(index->text(), "2");
  struct Step {
    int change;
    int expected;
  };
  // A step past either end leaves the index where it is: 3 stays 3 and 0 stays 0. The change of 3
  // from index 0 would land on a permitted checkpoint and is still refused, so this is not a plain
  // clamp of the sum.
  for (Step s : {Step{1, 3}, Step{1, 3}, Step{-1, 2}, Step{-1, 1}, Step{-1, 0}, Step{-1, 0},
                 Step{3, 0}, Step{1, 1}}) {
    SCOPED_TRACE(s.change);
    f.spawn->ChangePos(s.change);
    EXPECT_EQ(f.spawn->currentSpawn, s.expected);
    EXPECT_EQ(index->text(), std::to_string(s.expected));
    EXPECT_FLOAT_EQ(f.runner->transform().position().z, 10.0f * s.expected) << "runner moved";
  }
  f.spawn->ClosePanel();
  EXPECT_FALSE(panel->activeSelf());
}

// The limit is the stored index held between 0 and the last of the five checkpoints, so 40 gives 4
// and -3 gives 0.
TEST(ChangeSpawn, TheStoredFurthestCheckpointIsKeptToTheCheckpointsThereAre) {
  struct Row {
    int stored;
    int maxSpawn;
  };
  for (const Row& r : {Row{2, 2}, Row{4, 4}, Row{40, 4}, Row{-3, 0}}) {
    SCOPED_TRACE(r.stored);
    FlagCourse f;
    GameObject* parent = f.app.CreateObject("Saves");
    for (int i = 0; i < 5; ++i) f.app.CreateObject("Save", parent);
    auto* bar = f.spawn->gameObject().AddComponent<ProgressBar>();
    bar->flagsParent = parent;
    f.spawn->progressBar = bar;
    f.app.store().SetInt(ProfileKeys::kScalePosBet, r.stored);
    f.Frames(1);
    // Lies above the limit in the rows storing 2 and -3, so there OpenPanel also has to bring the
    // starting index down.
    bar->currentFlag = 3;
    f.spawn->OpenPanel();
    EXPECT_EQ(f.spawn->maxSpawn, r.maxSpawn);
    EXPECT_LE(f.spawn->currentSpawn, r.maxSpawn);
    f.spawn->ChangePos(1);
    // The inner minimum is the index after opening and the outer one caps the step. With 2 stored
    // it goes from 2 to 3 and back to 2; with 4 stored it goes from 3 to 4.
    EXPECT_EQ(f.spawn->currentSpawn, std::min(std::min(3, r.maxSpawn) + 1, r.maxSpawn));
  }
}

// ---- the player states reach the panel ----

TEST(ChangeSpawn, TheRunnersStatesTellThePanelWhenItWaitsAndWhenItRuns) {
  // Here the test never calls CheckInRun or CheckInStay: the runner's player states must do it as
  // they change.
  FlagCourse f;
  auto& session = net::NetworkSession::Attach(f.app, {}, nullptr);
  session.client().SetOfflineMode(true);
  net::RoomOptions options;
  options.initialProperties = {{RoomKeys::kServerTime, net::Value(int32_t{0})}};
  session.client().CreateRoom("OfflineCourse", options);
  f.Frames(1);
  f.app.templates().Register("CourseRunner", [](GameObject& o) {
    o.AddComponent<net::NetworkView>();
    o.AddComponent<Rigidbody>();
    o.AddComponent<PlayerStates_Full1>();
  });
  f.app.CreateObject("Sync")->AddComponent<SyncScreept1>();
  GameObject* runner = session.Instantiate("CourseRunner", {0, 0, 30}, {});
  ASSERT_NE(runner, nullptr);
  // The child parts are added after the runner is created but before its first frame.
  for (const char* part : {"Blast", "Revive", "Body"}) f.app.CreateObject(part, runner);
  f.spawn->pers = runner;
  // Cleared first, so the true expected below must have been set by the runner's states.
  f.spawn->stay = false;
  f.Frames(2);  // -1 passes to 3, and 3 is entered
  // The test never assigns changeSpawn, so the runner has to have found the panel by itself.
  EXPECT_EQ(runner->GetComponent<PlayerStates_Full1>()->changeSpawn.Get(), f.spawn);
  EXPECT_TRUE(f.spawn->stay) << "waiting to respawn";
  EXPECT_FALSE(f.button->interactable());

  // The tap is a press held for one frame and then a release with a frame of its own. The position
  // is fed before the press so that the press already happens there.
  f.app.input().FeedMousePosition({100, 100});  // low on the screen: a tap for the runner
  f.app.input().FeedMouseButton(0, true);
  f.Frames(1);
  f.app.input().FeedMouseButton(0, false);
  f.Frames(1);
  EXPECT_EQ(runner->GetComponent<PlayerStates_Full1>()->statePers, 1);
  EXPECT_FALSE(f.spawn->stay) << "running";
  // The button was off while waiting and the stock was not touched, so it is the change to running
  // that switches it on.
  EXPECT_TRUE(f.button->interactable()) << "one flag in stock";
}

}  // namespace
}  // namespace romp::game
