/*
 * Drives the hub on a set wall clock and checks when a daily bonus becomes ready, what it pays and
 * which reminders follow. BonusHub loads the hub scene, finds the chest row and the panel, and
 * adds a character that can step up to a chest. Both ways of collecting work on the same profile
 * store, which holds the cycle day, the day of the month, the ready flag and the coins. Tests that
 * need a past write it first through a separate App on the same directory and flush it before the
 * hub opens. Frames moves the app forward, while ResumeAt changes the date and has the chest row
 * check again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "engine/WallClock.h"
#include "game/GameScenes.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/DailyBonus2.h"
#include "game/hub/DailyBonusDays.h"
#include "game/hub/DailyBonusScreept.h"
#include "game/hub/HubCharacterTemplate.h"
#include "platform/Notifications.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {
namespace {

constexpr double kStep = 1.0 / 60;

AppConfig OnProfile(const std::filesystem::path& dir) {
  AppConfig c = test::QuietApp("daily bonus");
  c.profileDirectory = dir;
  return c;
}

// Removes whatever an earlier run or case left under this name, so the calendar cases can share
// one name and still start with a new profile.
std::filesystem::path FreshProfile(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("bonus-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

// Year and seconds are fixed, and the time is 10:00 unless a test cares about it.
LocalDateTime On(int month, int day, int hour = 10, int minute = 0) {
  return {2026, month, day, hour, minute, 0};
}

// The hub from the build list on a set wall clock, with a walking character of our own.
struct BonusHub {
  App app;
  DailyBonus2* bonus = nullptr;
  DailyBonusScreept* panel = nullptr;
  ControllerPersFreeWalk* pers = nullptr;

  explicit BonusHub(LocalDateTime now, AppConfig config = test::QuietApp("daily bonus"))
      : app(std::move(config)) {
    // The clock is set before the scene loads because the first check of the day happens while the
    // hub starts up; set later, that check would see a different time.
    EXPECT_TRUE(app.wallClock().Set(now));
    RegisterGameScenes(app);
    EXPECT_TRUE(app.scenes().LoadScene(kHubSceneName));
    app.Frame(kStep);
    bonus = app.scenes().FindObjectOfType<DailyBonus2>();
    panel = app.scenes().FindObjectOfType<DailyBonusScreept>();
    GameObject* o = app.Instantiate(kHubCharacterTemplate, {0, 0.1f, 0});
    pers = o->GetComponent<ControllerPersFreeWalk>();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame(kStep);
  }
  // The app comes back to the front at `now`, as after a night in the background.
  void ResumeAt(LocalDateTime now) {
    ASSERT_TRUE(app.wallClock().Set(now));
    // The call goes to the chest row alone; the panel is not told that the app came back.
    bonus->OnApplicationFocus(true);
    Frames(1);
  }
  GameObject* OpenButton() { return bonus->buttonOpenChest.Get(); }
  // Walks the character next to today's chest and presses the open button once it shows.
  bool StepUpAndOpen() {
    // nowDay picks the chest, so after a payment this walks to the next day's one. The frame after
    // the move lets the button react to the character being near. When the button stays hidden
    // nothing is pressed and the result is false.
    Vector3 chest = bonus->chests[static_cast<size_t>(bonus->nowDay)]->transform().position();
    pers->transform().SetPosition(chest + Vector3{0, 0, 1.2f});
    Frames(1);
    if (!OpenButton()->activeSelf()) return false;
    OpenButton()->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    return true;
  }
  int Coins() { return app.store().GetInt(ProfileKeys::kCoin, 0); }
  // A profile without a stored day gives -1, which keeps it apart from day 0, the first of the
  // cycle.
  int StoredDay() { return app.store().GetInt(ProfileKeys::kDayN, -1); }
};

TEST(DailyBonus, OverTheCalendarTheChestsPayOncePerDayAlongTheCycle) {
  struct Moment {
    LocalDateTime at;
    bool ready;  // a bonus waits after the check
    int day;     // the cycle day shown
    int paid;    // coins the chest pays (0: nothing to collect)
  };
  struct Case {
    const char* what;
    int storedDay;  // -1: a new profile
    std::vector<Moment> moments;
  };
  // A bonus becomes ready when the day of the month differs from the stored one, in either
  // direction, and the month plays no part: 5 March then 4 March pays, 5 March then 5 April does
  // not. The cycle moves on by collecting and not by the calendar, so a missed day costs no place
  // in it. Day d pays (d + 1) * 100 coins.
  const Case cases[] = {
      {"first start, the same day again",
       -1,
       {{On(3, 1), true, 0, 100}, {On(3, 1, 22), false, 1, 0}}},
      {"the next day", -1, {{On(3, 1), true, 0, 100}, {On(3, 2, 8), true, 1, 200}}},
      {"a missed day keeps the cycle", -1, {{On(3, 1), true, 0, 100}, {On(3, 4), true, 1, 200}}},
      {"the seventh day pays 700 and starts again",
       -1,
       {{On(3, 1), true, 0, 100},
        {On(3, 2), true, 1, 200},
        {On(3, 3), true, 2, 300},
        {On(3, 4), true, 3, 400},
        {On(3, 5), true, 4, 500},
        {On(3, 6), true, 5, 600},
        {On(3, 7), true, 6, 700},
        {On(3, 8), true, 0, 100}}},
      {"a clock set back to yesterday is another day of the month",
       -1,
       {{On(3, 5), true, 0, 100}, {On(3, 4), true, 1, 200}, {On(3, 4, 20), false, 2, 0}}},
      {"a month later on the same day number with no check between",
       -1,
       {{On(3, 5), true, 0, 100}, {On(4, 5), false, 1, 0}}},
      {"a stored day beyond the cycle is kept to its last day", 9, {{On(3, 5), true, 6, 700}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = FreshProfile("calendar");
    if (c.storedDay >= 0) {
      App seed(OnProfile(dir));
      // The stored 9 lies outside the cycle's 0 to 6 and is brought down to 6, which pays 700. The
      // day of the month is seeded as 1 so that the check on the 5th sees a new day.
      seed.store().SetInt(ProfileKeys::kDayN, c.storedDay);
      seed.store().SetInt(ProfileKeys::kDayOfMonts, 1);
      seed.store().SetInt(ProfileKeys::kBonusReady, 0);
      seed.store().Flush();
    }
    BonusHub hub(c.moments.front().at, OnProfile(dir));
    for (size_t i = 0; i < c.moments.size(); ++i) {
      const Moment& m = c.moments[i];
      SCOPED_TRACE("moment " + std::to_string(i));
      // Moment 0 was already checked by the hub's constructor on the clock passed to it; the later
      // moments reuse the same running hub.
      if (i > 0) hub.ResumeAt(m.at);
      EXPECT_EQ(DailyBonusDays::IsReady(hub.app), m.ready);
      EXPECT_EQ(hub.bonus->nowDay, m.day);
      // Coins add up over the moments of a case, so the difference is compared and not the total.
      const int before = hub.Coins();
      EXPECT_EQ(hub.StepUpAndOpen(), m.ready) << "the open button shows only while a bonus waits";
      hub.bonus->GetBonus();  // a second press, or one with no bonus ready, pays nothing
      EXPECT_EQ(hub.Coins() - before, m.paid);
      // A payment stores the following cycle day at once, and after day 6 that is 0 again. Without
      // a payment the stored day stays the one shown.
      EXPECT_EQ(hub.StoredDay(), m.paid ? DailyBonusDays::Next(m.day) : m.day);
      EXPECT_FALSE(DailyBonusDays::IsReady(hub.app));
    }
  }
}

TEST(DailyBonus, TheCollectedChestOpensAndTheSignsShowTheNextBonusAndItsCountdown) {
  BonusHub hub(On(6, 10, 14, 0));
  WorldLabel* first = hub.bonus->textsVivesok[0].Get();
  EXPECT_TRUE(first->GetComponent<Animator>()->GetBool("go")) << "today's sign is lit";
  EXPECT_TRUE(hub.bonus->textBonusRoom->GetBool("go"));
  ASSERT_TRUE(hub.StepUpAndOpen());
  EXPECT_TRUE(hub.bonus->chests[0]->GetComponent<Animator>()->GetBool("open"));
  EXPECT_FALSE(hub.bonus->textBonusRoom->GetBool("go"));
  EXPECT_FALSE(hub.OpenButton()->activeSelf());
  WorldLabel* next = hub.bonus->textsVivesok[1].Get();
  EXPECT_EQ(next->text(), DailyBonus2::kNextBonus);
  // The countdown is a label of its own, the first child of the next day's sign.
  auto* countdown = next->gameObject().GetChild(0)->GetComponent<WorldLabel>();
  EXPECT_EQ(countdown->text(), "9h : 60min");
  EXPECT_TRUE(countdown->GetComponent<Animator>()->GetBool("go"));
  EXPECT_TRUE(first->GetComponent<Animator>()->GetBool("off")) << "collected days are marked";
}

TEST(DailyBonus, CountdownCountsTheMinutesLeftOfTheDay) {
  struct Case {
    int hour, minute;
    const char* shown;
  };
  // The hours are 23 minus the hour and the minutes 60 minus the minute, with no carry: 14:30
  // gives 9 and 30, and 14:00 gives 9 and 60, which together still make the ten hours left.
  for (const Case& c : {Case{14, 30, "9h : 30min"}, Case{14, 0, "9h : 60min"},
                        Case{0, 0, "23h : 60min"}, Case{23, 59, "0h : 1min"}})
    EXPECT_EQ(DailyBonusDays::Countdown(On(1, 1, c.hour, c.minute)), std::string(c.shown));
}

TEST(DailyBonus, CollectingSchedulesTwoRemindersTomorrowAroundNoonInTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* text;
  };
  // A language without a text of its own falls back to English, as the third case shows.
  const Case cases[] = {
      {"English", "You got a reward!", "Open to get your coins!"},
      {"Russian", "Вы получили бонус!", "Откройте сундук и возьмите сокровище!"},
      {"Klingon", "You got a reward!", "Open to get your coins!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppConfig config = test::QuietApp("daily bonus");
    BonusHub hub(On(5, 20, 9, 15), config);
    // Set after the hub is built but before the chest is opened, so the reminder's language must
    // not be fixed while the hub starts up.
    hub.app.settings().SetSystemLanguage(c.language);
    ASSERT_TRUE(hub.StepUpAndOpen());
    // The second visit finds no open button, so it neither pays nor schedules anything.
    ASSERT_TRUE(hub.StepUpAndOpen() == false);
    std::vector<Notifications::Entry> pending = Notifications::Of(hub.app).Entries();
    ASSERT_EQ(pending.size(), 2u) << "each schedule replaces the last";
    const LocalDateTime a = WallClock::ToLocal(pending[0].notification.fireTime);
    EXPECT_EQ(a.day, 21);
    // The exact time is not pinned down; anything from 11:00 to 13:54 passes, that is 660 to 834
    // minutes after midnight.
    EXPECT_GE(a.hour * 60 + a.minute, 11 * 60);
    EXPECT_LE(a.hour * 60 + a.minute, 13 * 60 + 54);
    EXPECT_EQ(a.second, 0);
    EXPECT_EQ(pending[0].notification.fireTime, hub.bonus->timeToNextNotification);
    // The second entry repeats the reminder exactly one day after the first.
    EXPECT_EQ(pending[1].notification.fireTime - pending[0].notification.fireTime,
              std::chrono::hours{24});
    for (const Notifications::Entry& e : pending) {
      EXPECT_EQ(e.notification.title, c.title);
      EXPECT_EQ(e.notification.text, c.text);
      EXPECT_EQ(e.channel, "news");
    }
  }
}

TEST(DailyBonus, ANewPlayerGetsTheFirstReminderFiveSecondsInOncePerInstall) {
  const std::filesystem::path dir = FreshProfile("first-reminder");
  {
    // The inner block ends this hub before the second one opens the same profile.
    BonusHub hub(On(2, 3, 18, 40), OnProfile(dir));
    EXPECT_TRUE(Notifications::Of(hub.app).Entries().empty());
    // About 312 frames, slightly more than the five seconds, so that rounding in the frame steps
    // cannot leave the reminder just short of its time.
    hub.Frames(static_cast<int>(5.2 / kStep));
    EXPECT_EQ(hub.app.store().GetInt(ProfileKeys::kFirstNotification, 0), 1);
    std::vector<Notifications::Entry> pending = Notifications::Of(hub.app).Entries();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(WallClock::ToLocal(pending[0].notification.fireTime).day, 4);
    // Cleared so that any entry found in the second hub must have been scheduled by that hub.
    Notifications::Of(hub.app).CancelAllNotifications();
  }
  BonusHub again(On(2, 3, 19, 0), OnProfile(dir));
  again.Frames(static_cast<int>(5.2 / kStep));
  EXPECT_TRUE(Notifications::Of(again.app).Entries().empty()) << "once per install";
}

TEST(DailyBonus, ASecondAppOnTheProfileRightAfterAPaymentSeesTheCoinsAndTheNextDay) {
  const std::filesystem::path dir = FreshProfile("crash");
  BonusHub hub(On(7, 1, 12), OnProfile(dir));
  // Starting from 40 coins shows that the payment adds to the stored amount: 40 + 100 = 140.
  hub.app.store().SetInt(ProfileKeys::kCoin, 40);
  hub.app.store().Flush();
  ASSERT_TRUE(hub.StepUpAndOpen());
  // The first app never quits: what the second reads is what the payment put on disk.
  App reader(OnProfile(dir));
  EXPECT_EQ(reader.store().GetInt(ProfileKeys::kCoin, 0), 140);
  EXPECT_EQ(reader.store().GetInt(ProfileKeys::kDayN, -1), 1);
  EXPECT_EQ(reader.store().GetInt(ProfileKeys::kBonusReady, -1), 0);
  // This 1 is the date, 1 July, while the 1 in kDayN above is the second day of the cycle.
  EXPECT_EQ(reader.store().GetInt(ProfileKeys::kDayOfMonts, -1), 1);
}

// A profile that has visited the hub `visits` times before this one.
std::filesystem::path VisitedProfile(const std::string& name, int visits) {
  const std::filesystem::path dir = FreshProfile(name);
  App seed(OnProfile(dir));
  // Counts earlier visits only; the hub adds its own when it is opened on this profile.
  seed.store().SetInt(ProfileKeys::kRaziZahodov, visits);
  seed.store().Flush();
  return dir;
}

GameObject* TilePart(DailyBonusScreept& p, int day, size_t part) {
  // Parts are addressed by child index: 1 is the coin image, 2 the text with the amount, 5 the
  // check mark and 6 the badge of the next bonus. Reordering a tile's children breaks the tests
  // that use these numbers.
  return p.elemants[static_cast<size_t>(day)]->GetChild(part);
}

TEST(DailyBonusPanel, OpensByItselfOnlyAfterTheThirdVisitAndOnlyWhileABonusWaits) {
  struct Case {
    int visits;  // before this one, which the hub's lobby counts as it sets up
    bool opens;
  };
  // Two earlier visits and the current one make three, the first count at which the panel opens by
  // itself.
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}}) {
    SCOPED_TRACE(c.visits);
    BonusHub hub(On(8, 2), OnProfile(VisitedProfile("visits", c.visits)));
    ASSERT_NE(hub.panel, nullptr);
    EXPECT_EQ(hub.panel->mainPanel->activeSelf(), c.opens);
    EXPECT_EQ(hub.panel->buttons.size(), c.opens ? 7u : 0u) << "built only when it acts";
  }
}

TEST(DailyBonusPanel, TodaysTilePaysItsWrittenAmountAndMarksTheNextDay) {
  BonusHub hub(On(8, 2, 14, 30), OnProfile(VisitedProfile("tiles", 5)));
  DailyBonusScreept& p = *hub.panel;
  ASSERT_TRUE(p.mainPanel->activeSelf());
  EXPECT_TRUE(p.buttons[0]->interactable());
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(p.buttons[static_cast<size_t>(i)]->interactable());
  TilePart(p, 0, 2)->GetComponent<Text>()->SetText("250");  // the scene decides the amounts
  p.buttons[0]->onClick.Invoke();
  // No frame runs between the two presses, so the first must have used up the bonus before its
  // call returns; otherwise the coins would reach 500.
  p.buttons[0]->onClick.Invoke();  // pressed twice before the frame ends
  EXPECT_EQ(hub.Coins(), 250);
  EXPECT_EQ(hub.StoredDay(), 1);
  EXPECT_FALSE(p.buttons[0]->interactable());
  EXPECT_TRUE(TilePart(p, 0, 5)->activeSelf()) << "check mark";
  EXPECT_FALSE(TilePart(p, 0, 1)->activeSelf()) << "coin image";
  EXPECT_TRUE(TilePart(p, 1, 6)->activeSelf()) << "the next day's badge";
  EXPECT_EQ(p.TextNextReward[1]->text(), "9h : 30min");
  // Its reminder: tomorrow at noon and some minutes, in English.
  std::vector<Notifications::Entry> pending = Notifications::Of(hub.app).Entries();
  ASSERT_EQ(pending.size(), 2u);
  // The panel's reminder has a narrower window than the chest's: the hour is 12 and only the
  // minute varies, from 0 to 54.
  const LocalDateTime a = WallClock::ToLocal(pending[0].notification.fireTime);
  EXPECT_EQ(a.day, 3);
  EXPECT_EQ(a.hour, 12);
  EXPECT_LT(a.minute, 55);
  EXPECT_EQ(pending[0].notification.title, "You got a reward!");
  // The chest row sees the same bonus collected at its next check.
  hub.ResumeAt(On(8, 2, 15));
  EXPECT_FALSE(DailyBonusDays::IsReady(hub.app));
  EXPECT_EQ(hub.bonus->nowDay, 1);
  p.CloseBonusPanel();
  EXPECT_FALSE(p.mainPanel->activeSelf());
  EXPECT_FALSE(p.buttonGift->GetBool("blinking")) << "nothing waits";
}

TEST(DailyBonusPanel, ARewardThatIsNotANumberPaysNothingAndTheBonusKeepsWaiting) {
  // The whole text must be a usable amount: "12x" is not read as 12, "-5" is a number but is
  // refused, and the last one has digits only but does not fit a 32-bit int.
  for (const char* written : {"abc", "", "12x", "-5", "99999999999"}) {
    SCOPED_TRACE(written);
    BonusHub hub(On(8, 2), OnProfile(VisitedProfile("unreadable", 3)));
    DailyBonusScreept& p = *hub.panel;
    TilePart(p, 0, 2)->GetComponent<Text>()->SetText(written);
    p.GetBonus();
    EXPECT_EQ(hub.Coins(), 0);
    EXPECT_EQ(p.unreadableRewards, 1);
    // A refusal leaves the ready flag, the cycle day and the reminders as they were, so the bonus
    // is still there to collect.
    EXPECT_TRUE(DailyBonusDays::IsReady(hub.app));
    EXPECT_EQ(hub.StoredDay(), 0);
    EXPECT_TRUE(Notifications::Of(hub.app).Entries().empty());
  }
}

TEST(DailyBonusPanel, TheSeventhTileStartsTheCycleAgainAndTheGiftBlinksWhileABonusWaits) {
  const std::filesystem::path dir = VisitedProfile("seventh", 1);
  {
    App seed(OnProfile(dir));
    // Day 6 is the seventh tile, and the stored date 1 differs from the clock's 2 August, so a
    // bonus waits. The visit count written by VisitedProfile stays in the same store.
    seed.store().SetInt(ProfileKeys::kDayN, 6);
    seed.store().SetInt(ProfileKeys::kDayOfMonts, 1);
    seed.store().Flush();
  }
  BonusHub hub(On(8, 2), OnProfile(dir));
  DailyBonusScreept& p = *hub.panel;
  EXPECT_FALSE(p.mainPanel->activeSelf()) << "two visits or fewer: it waits for the gift button";
  hub.app.scenes().Find("ButtonGift")->GetComponent<Button>()->onClick.Invoke();
  ASSERT_TRUE(p.mainPanel->activeSelf());
  // The six days before today's count as collected, which follows from the stored cycle day alone;
  // this profile has no record of separate payments.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(TilePart(p, i, 5)->activeSelf()) << i;
  p.CloseBonusPanel();
  // Closing the panel without collecting leaves the bonus waiting, so the gift blinks; after the
  // payment below it must stop.
  EXPECT_TRUE(p.buttonGift->GetBool("blinking"));
  p.OpenPanel();
  p.buttons[6]->onClick.Invoke();
  EXPECT_EQ(hub.Coins(), 700);
  // The payment wraps the stored day from 6 to 0, and with no collected days in the new cycle the
  // first tile loses its check mark.
  EXPECT_EQ(hub.StoredDay(), 0);
  EXPECT_FALSE(TilePart(p, 0, 5)->activeSelf()) << "day 1 shows unpaid again";
  EXPECT_TRUE(TilePart(p, 0, 6)->activeSelf()) << "and carries the badge";
  EXPECT_FALSE(p.buttonGift->GetBool("blinking"));
}

}  // namespace
}  // namespace romp::game
