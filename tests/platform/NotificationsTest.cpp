/*
 * Checks notifications from registration of their channel through sending, delivery, tapping,
 * updating and cancelling, and their survival in a file in the profile directory. Whether one is
 * scheduled or delivered depends on the app's wall clock, so most tests give that clock a lambda
 * as its source, and some move time by assigning to the variable it reads. A channel must be
 * registered before anything is sent to it. Persistence is checked by ending one App and making
 * another on the same directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/Simulation.h"
#include "platform/Notifications.h"

namespace romp {
namespace {

using namespace std::chrono_literals;
using Status = Notifications::Status;

// Noon UTC on 5 January 2027. A fixed moment keeps the results independent of the day the tests
// run.
const Notifications::TimePoint kNoon{std::chrono::sys_days{std::chrono::year{2027} / 1 / 5} + 12h};

Notifications::Channel News() {
  return {"news", "Notification Channel", "Reminder notifications", 3};
}

Notifications::Notification Reminder(Notifications::TimePoint at, std::string title = "Bonus") {
  Notifications::Notification n;
  n.title = std::move(title);
  // The tab and line break are there on purpose: the kept file separates fields with tabs and
  // records with line breaks, so this text survives a restart only if such characters are escaped
  // on writing and restored on reading.
  n.text = "Come back\tfor your\nbonus 100%";
  n.fireTime = at;
  n.color = {1, 0.87f, 0.4f, 1};
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.intentData = "TapedToNotification";
  return n;
}

TEST(Notifications, ChannelsAndScheduleOutliveTheAppAndCancelledOnesStayGone) {
  test::TempDir dir;
  // The clock lambdas hold this by reference, so it is declared ahead of every App that reads it.
  // It stays a day before the first due time, which keeps all three notifications in the future
  // throughout.
  auto now = kNoon - 24h;
  int a = 0, b = 0;
  {
    // The inner scope ends this App before the next one opens the same directory, so whatever the
    // second one knows has come from the file.
    App app(test::ProfileApp(dir.path));
    Notifications& n = Notifications::Of(app);
    app.wallClock().SetSource([&] { return now; });
    n.RegisterChannel(News());
    a = n.SendNotification(Reminder(kNoon), "news");
    b = n.SendNotification(Reminder(kNoon + 24h), "news");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(a), Status::Scheduled);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path / Notifications::kFileName));
  int c = 0;
  {
    App app(test::ProfileApp(dir.path));
    Notifications& n = Notifications::Of(app);
    app.wallClock().SetSource([&] { return now; });
    ASSERT_NE(n.FindChannel("news"), nullptr);
    EXPECT_EQ(*n.FindChannel("news"), News());
    auto entries = n.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, a);
    EXPECT_EQ(entries[0].notification, Reminder(kNoon)) << "every field comes back as it was";
    EXPECT_EQ(entries[1].notification.fireTime, kNoon + 24h);
    n.CancelNotification(a);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(a), Status::Unknown);
    // This is sent after a was cancelled and by a different App from the one that numbered a and
    // b. The numbering therefore has to carry over a restart and must not fill the gap that a
    // left.
    c = n.SendNotification(Reminder(kNoon + 48h), "news");
    EXPECT_NE(c, a) << "identifiers are not reused";
    EXPECT_NE(c, b);
  }
  App app(test::ProfileApp(dir.path));
  Notifications& n = Notifications::Of(app);
  app.wallClock().SetSource([&] { return now; });
  // A third App shows that the cancellation was kept as well, not just the sends.
  EXPECT_EQ(n.CheckScheduledNotificationStatus(a), Status::Unknown);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(b), Status::Scheduled);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(c), Status::Scheduled);
  n.CancelAllScheduledNotifications();
  EXPECT_TRUE(n.Entries().empty());
}

TEST(Notifications, ANotificationIsDeliveredAtItsTimeAndItsTapOpensTheApp) {
  App app(test::QuietApp());
  Notifications& n = Notifications::Of(app);
  auto now = kNoon - 1min;
  app.wallClock().SetSource([&] { return now; });
  n.RegisterChannel(News());
  int id = n.SendNotification(Reminder(kNoon), "news");
  EXPECT_FALSE(n.TapNotification(id)) << "not in the shade yet";
  EXPECT_FALSE(n.GetLastNotificationIntent());
  // Moving the clock is enough, as no call delivers the notification. A due time equal to the
  // present already counts as due.
  now = kNoon;
  EXPECT_EQ(n.CheckScheduledNotificationStatus(id), Status::Delivered);
  EXPECT_FALSE(n.UpdateScheduledNotification(id, Reminder(kNoon + 1h), "news"))
      << "a delivered notification is no longer scheduled";
  ASSERT_TRUE(n.TapNotification(id));
  auto intent = n.GetLastNotificationIntent();
  ASSERT_TRUE(intent);
  EXPECT_EQ(intent->id, id);
  EXPECT_EQ(intent->notification.intentData, "TapedToNotification");
  EXPECT_EQ(n.CheckScheduledNotificationStatus(id), Status::Unknown) << "the tap takes it away";
}

TEST(Notifications, DueTimesFollowTheAppsWallClockAsSimulatedTimePasses) {
  Simulation sim;
  App& app = sim.AddApp(test::QuietApp());
  // The clock starts at 11:59:00 local time and then advances with the app's unscaled time, which
  // the simulation's steps drive.
  ASSERT_TRUE(app.wallClock().Set(LocalDateTime{2027, 1, 5, 11, 59, 0},
                                  [&app] { return app.time().unscaledTime(); }));
  Notifications& n = Notifications::Of(app);
  n.RegisterChannel(News());
  // Due times are given in local time like the clock's start, so the machine's time zone does not
  // matter.
  int noon = n.SendNotification(Reminder(WallClock::FromLocal({2027, 1, 5, 12, 0, 0})), "news");
  int tomorrow = n.SendNotification(Reminder(WallClock::FromLocal({2027, 1, 6, 12, 0, 0})), "news");
  // 59 seconds bring the clock to 11:59:59, and the two that follow to 12:00:01. Stopping a second
  // either side of noon leaves room for rounding in the summed frame times.
  sim.StepSeconds(59);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(noon), Status::Scheduled);
  sim.StepSeconds(2);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(noon), Status::Delivered);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(tomorrow), Status::Scheduled);
  // A test moves the clock on by a day at once.
  ASSERT_TRUE(app.wallClock().Set(LocalDateTime{2027, 1, 6, 12, 0, 0}));
  EXPECT_EQ(n.CheckScheduledNotificationStatus(tomorrow), Status::Delivered);
}

TEST(Notifications, UpdatesReplaceContentAndDisplayedOnesCanBeCleared) {
  App app(test::QuietApp());
  Notifications& n = Notifications::Of(app);
  auto now = kNoon;
  app.wallClock().SetSource([&] { return now; });
  n.RegisterChannel(News());
  // A due time already past is accepted and the notification counts as displayed at once. That
  // makes it the one CancelAllDisplayedNotifications removes, while the future one stays.
  int past = n.SendNotification(Reminder(kNoon - 1h), "news");
  int future = n.SendNotification(Reminder(kNoon + 1h), "news");
  // The update keeps the identifier, so the status check at the end still finds the entry under
  // it.
  EXPECT_TRUE(n.UpdateScheduledNotification(future, Reminder(kNoon + 2h, "New"), "news"));
  EXPECT_EQ(n.Entries().back().notification.title, "New");
  n.CancelAllDisplayedNotifications();
  EXPECT_EQ(n.CheckScheduledNotificationStatus(past), Status::Unknown);
  EXPECT_EQ(n.CheckScheduledNotificationStatus(future), Status::Scheduled);
}

TEST(Notifications, AnUnregisteredChannelIsAnErrorAndSchedulesNothing) {
  App app(test::QuietApp());
  Notifications& n = Notifications::Of(app);
  // Identifiers of sent notifications are positive, so -1 cannot be confused with one.
  EXPECT_EQ(n.SendNotification(Reminder(kNoon), "news"), -1);
  EXPECT_TRUE(app.log().ContainsError("news"));
  EXPECT_TRUE(n.Entries().empty());
}

TEST(Notifications, UnreadableLinesOfTheKeptFileAreDroppedNotFatal) {
  test::TempDir dir;
  {
    App app(test::ProfileApp(dir.path));
    Notifications& n = Notifications::Of(app);
    app.wallClock().SetSource([] { return kNoon - 1h; });
    n.RegisterChannel(News());
    n.SendNotification(Reminder(kNoon), "news");
  }
  {
    // Appended once the first App has ended, so its own lines stay whole ahead of two bad ones: a
    // record with a word where a number belongs, and a line of no known form.
    std::ofstream out(dir.path / Notifications::kFileName, std::ios::app);
    out << "note\t9\t1\tnews\tnot-a-number\n"
        << "garbage\n";
  }
  App app(test::ProfileApp(dir.path));
  Notifications& n = Notifications::Of(app);
  app.wallClock().SetSource([] { return kNoon - 1h; });
  EXPECT_EQ(n.skippedLines(), 2u);
  EXPECT_EQ(n.Entries().size(), 1u);
}

}  // namespace
}  // namespace romp
