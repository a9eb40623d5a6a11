/*
 * Checks the pair of notifications that a bonus claim leaves in an app's notification service.
 * Each test builds a quiet app, submits reminders through BonusReminders or the PushNotifications1
 * component, and reads the outcome back from the service's entries or the app's log. ReminderApp
 * pins the wall clock, so a test decides for itself which fire times are past. The calendar test
 * builds a new app per seed instead and passes the claim time in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "game/services/BonusReminders.h"
#include "game/services/PushNotifications1.h"
#include "platform/Notifications.h"

namespace romp::game {
namespace {

using namespace std::chrono_literals;
using Status = Notifications::Status;

WallClock::TimePoint Local(int y, int mo, int d, int h, int mi) {
  return WallClock::FromLocal(LocalDateTime{y, mo, d, h, mi, 0});
}

struct ReminderApp {
  App app{romp::test::QuietApp("reminders")};
  // A reference into app, so app must stay declared above it: members are initialised in
  // declaration order.
  Notifications& service = Notifications::Of(app);

  // The default clock stands a day before the 11 March fire times used below, so those reminders
  // count as still to come.
  explicit ReminderApp(WallClock::TimePoint now = Local(2027, 3, 10, 9, 0)) {
    app.wallClock().Set(now);
  }
  std::vector<Notifications::Entry> Entries() { return service.Entries(); }
};

TEST(BonusReminders, TheComponentRegistersTheNewsChannelWhenItBecomesActive) {
  ReminderApp r;
  // Adding the component to an active object is the only trigger here; no reminder has to be
  // started for the channel to exist.
  r.app.CreateObject("PushNotifications")->AddComponent<PushNotifications1>();
  const Notifications::Channel* news = r.service.FindChannel("news");
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(*news,
            (Notifications::Channel{"news", "Notification Channel", "Reminder notifications", 3}));
}

TEST(BonusReminders, TwoRemindersADayApartOnTheNewsChannelWithTheFixedLook) {
  ReminderApp r;
  const WallClock::TimePoint at = Local(2027, 3, 11, 12, 30);
  r.app.CreateObject("PushNotifications")
      ->AddComponent<PushNotifications1>()
      ->StartNotification(at, "Title", "Text");
  auto entries = r.Entries();
  // Fatal on a wrong count, because the loop indexes both entries.
  ASSERT_EQ(entries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Notifications::Notification& n = entries[i].notification;
    EXPECT_EQ(entries[i].channel, "news");
    EXPECT_EQ(entries[i].status, Status::Scheduled);
    // Index 0 adds 0 hours and index 1 adds 24, so the pair fires at 12:30 on 11 March and 12:30
    // on 12 March.
    EXPECT_EQ(n.fireTime, at + std::chrono::hours{24 * static_cast<int>(i)});
    EXPECT_EQ(n.title, "Title");
    EXPECT_EQ(n.text, "Text");
    EXPECT_EQ(n.color, (Notifications::Colour{1, 0.87f, 0.4f, 1}));
    EXPECT_EQ(n.smallIcon, "icon_small");
    EXPECT_EQ(n.largeIcon, "icon_large");
    EXPECT_EQ(n.intentData, "TapedToNotification");
  }
}

TEST(BonusReminders, AClaimFallsTomorrowAroundNoonWhateverTheHourOfTheClaim) {
  struct Row {
    WallClock::TimePoint now;
    LocalDateTime tomorrow, dayAfter;  // dates only
  };
  // The day is counted by calendar date, not by elapsed hours: claims at 00:05 and 23:59 on 10
  // March both give the 11th. The later rows cross a month end, the leap day of 2028 and a year
  // end.
  const Row rows[] = {
      {Local(2027, 3, 10, 0, 5), {2027, 3, 11}, {2027, 3, 12}},
      {Local(2027, 3, 10, 12, 40), {2027, 3, 11}, {2027, 3, 12}},
      {Local(2027, 3, 10, 23, 59), {2027, 3, 11}, {2027, 3, 12}},
      {Local(2027, 1, 31, 18, 0), {2027, 2, 1}, {2027, 2, 2}},
      {Local(2028, 2, 28, 18, 0), {2028, 2, 29}, {2028, 3, 1}},
      {Local(2027, 12, 31, 18, 0), {2028, 1, 1}, {2028, 1, 2}},
  };
  for (const Row& row : rows) {
    // The time of day is checked only as a range, so several seeds are tried against it.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      // Day and seed share one number in the trace: a claim on the 10th with seed 3 shows as 1003.
      SCOPED_TRACE(WallClock::ToLocal(row.now).day * 100 + static_cast<int>(seed));
      App app(romp::test::QuietApp("reminders", seed));
      BonusReminders::Schedule(app, row.now);
      auto entries = Notifications::Of(app).Entries();
      ASSERT_EQ(entries.size(), 2u);
      LocalDateTime first = WallClock::ToLocal(entries[0].notification.fireTime);
      LocalDateTime second = WallClock::ToLocal(entries[1].notification.fireTime);
      // Copying only the date fields leaves the time fields at their defaults, as in the rows, so
      // the comparison ignores the hour.
      EXPECT_EQ((LocalDateTime{first.year, first.month, first.day}), row.tomorrow);
      EXPECT_EQ((LocalDateTime{second.year, second.month, second.day}), row.dayAfter);
      EXPECT_GE(first.hour, 11);
      EXPECT_LE(first.hour, 13);
      // Together with the hour bounds this allows 11:00 to 13:54.
      EXPECT_LT(first.minute, 55);
      EXPECT_EQ(first.second, 0);
      EXPECT_EQ(second.hour, first.hour);
      EXPECT_EQ(second.minute, first.minute);
    }
  }
}

TEST(BonusReminders, TheTextsFollowTheDeviceLanguageNotTheGamesSetting) {
  struct Row {
    const char* device;
    const char* title;
  };
  // The Japanese row covers a language without texts of its own, which must fall back to the
  // English title.
  for (const Row& row :
       {Row{"Russian", "Вы получили бонус!"}, Row{"German", "Du hast einen Bonus!"},
        Row{"English", "You got a reward!"}, Row{"Japanese", "You got a reward!"}}) {
    SCOPED_TRACE(row.device);
    ReminderApp r;
    r.app.settings().SetSystemLanguage(row.device);
    r.app.store().SetInt("Language", 9);  // the player chose French in the settings
    BonusReminders::Schedule(r.app, r.app.wallClock().Now());
    auto entries = r.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].notification.title, row.title);
    EXPECT_FALSE(entries[0].notification.text.empty());
  }
}

TEST(BonusReminders, ClaimingTwiceInADayLeavesOnlyTheLastClaimsTwo) {
  ReminderApp r;
  BonusReminders::Replace(r.app, Local(2027, 3, 11, 11, 10), "first", "claim");
  // The second call must remove the first pair before adding its own; otherwise four entries would
  // remain.
  BonusReminders::Replace(r.app, Local(2027, 3, 11, 13, 20), "second", "claim");
  auto entries = r.Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& e : entries) EXPECT_EQ(e.notification.title, "second");
  EXPECT_EQ(entries[0].notification.fireTime, Local(2027, 3, 11, 13, 20));
}

TEST(BonusReminders, ATimeAlreadyPastIsTakenBackInsteadOfLeftInTheShade) {
  struct Row {
    WallClock::TimePoint at;
    int kept;
  };
  const WallClock::TimePoint now = Local(2027, 3, 10, 9, 0);
  // With the clock at 9:00 on the 10th, one hour ahead keeps both reminders. One hour back loses
  // today's 8:00 but keeps tomorrow's. Thirty hours back gives 3:00 on the 9th and 3:00 on the
  // 10th, both past, so none is kept.
  for (const Row& row : {Row{now + 1h, 2}, Row{now - 1h, 1}, Row{now - 30h, 0}}) {
    ReminderApp r(now);
    EXPECT_EQ(BonusReminders::Replace(r.app, row.at, "t", "x"), row.kept);
    auto entries = r.Entries();
    EXPECT_EQ(entries.size(), static_cast<size_t>(row.kept));
    for (const auto& e : entries) EXPECT_EQ(e.status, Status::Scheduled);
  }
}

TEST(BonusReminders, AReminderTheServiceDoesNotKeepIsSentAgainOnceAndNoMore) {
  ReminderApp r;
  // Without its channel the service keeps nothing it is sent: the status answer is "not found".
  EXPECT_FALSE(BonusReminders::SendReminder(
      r.app, BonusReminders::Reminder(Local(2027, 3, 11, 12, 0), "t", "x")));
  EXPECT_TRUE(r.Entries().empty());
  // Counts the log lines about the lost reminder: the failure must be reported exactly once, even
  // though the send is repeated.
  size_t ours = 0;
  for (const auto& line : r.app.log().Lines())
    ours += line.text.find("did not keep a reminder") != std::string::npos ? 1 : 0;
  EXPECT_EQ(ours, 1u);
}

}  // namespace
}  // namespace romp::game
