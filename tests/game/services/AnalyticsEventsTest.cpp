/*
 * Checks which analytics events the game components send and when a tapped reminder is reported.
 * Each event passes from a component to the app's Analytics service, which records it unless the
 * stored Anal switch is 0. For reminders, Launch replays a start in a fixed order: schedule, move
 * the clock past the due times, tap or not, then create the PushNotifications1 object, which looks
 * for the tap and reports it 3 s later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/EngineTestSupport.h"
#include "game/core/ProfileKeys.h"
#include "game/services/AnalyticsComponent.h"
#include "game/services/BonusReminders.h"
#include "game/services/PushNotifications1.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/PlatformTestSupport.h"

namespace romp::game {
namespace {

using namespace std::chrono_literals;

// A fixed 09:00 UTC, so due times don't depend on the machine's clock.
const WallClock::TimePoint kMorning{std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 9h};

struct EventRow {
  const char* what;
  // Builds its component in the app it is given, because each combination of event and switch runs
  // in a fresh app.
  std::function<void(App&)> send;
  const char* name;
  const char* parameter;
  int64_t value;
};

const EventRow kEvents[] = {
    {"scene loaded",
     [](App& app) {
       app.CreateObject("Loader")->AddComponent<AnalyticsComponent>()->PopularnostUrovnia(13);
     },
     "NomerUrovnia", "uroven", 13},
    {"bet game progress",
     [](App& app) { app.CreateObject("Bet")->AddComponent<AnalyticsComponent>()->BatProideno(57); },
     "BatProideno", "procents", 57},
    {"opened from a reminder",
     [](App& app) {
       app.CreateObject("Push")->AddComponent<PushNotifications1>()->SendSchetchikEvent();
     },
     "click_to_notification", "players", 1},
};

TEST(AnalyticsComponent, EveryEventCarriesItsNameAndParameterUnlessTheSwitchIsOff) {
  for (const EventRow& e : kEvents) {
    // Unset, 1 and 0: a switch that was never stored counts as on.
    for (std::optional<int> anal :
         {std::optional<int>{}, std::optional<int>{1}, std::optional<int>{0}}) {
      SCOPED_TRACE(std::string(e.what) + (anal ? " Anal=" + std::to_string(*anal) : " Anal unset"));
      // Declared before the app so that the folder outlives it and is removed last.
      test::TempDir dir;
      App app(test::ProfileApp(dir.path, "analytics"));
      if (anal) app.store().SetInt(ProfileKeys::kAnal, *anal);
      e.send(app);
      Analytics& service = Analytics::Of(app);
      // An empty optional doesn't equal 0, so the unset case goes on to the checks for a sent
      // event.
      if (anal == 0) {
        EXPECT_TRUE(service.events().empty());
        std::ifstream log(service.logFile());
        std::string line;
        // Reading fails for a missing file as well as for an empty one, and both mean that nothing
        // was written.
        EXPECT_FALSE(std::getline(log, line)) << "written with analytics off: " << line;
        continue;
      }
      ASSERT_EQ(service.events().size(), 1u);
      const Analytics::Event& event = service.events().front();
      EXPECT_EQ(event.name, e.name);
      ASSERT_EQ(event.parameters.size(), 1u);
      EXPECT_EQ(event.parameters.front().first, e.parameter);
      // std::get throws if the value was stored as another type, so the test also pins the
      // parameter to a 64-bit integer.
      EXPECT_EQ(std::get<int64_t>(event.parameters.front().second), e.value);
    }
  }
}

// A launch: the reminders were scheduled in an earlier run, both came due and the player
// tapped one of them (or neither) before the notification object came up.
struct Launch {
  App app{test::QuietApp("launch")};
  Notifications& service = Notifications::Of(app);

  explicit Launch(bool tapped) {
    app.wallClock().Set(kMorning);
    BonusReminders::Replace(app, kMorning + 1h, "Bonus", "Open");
    // Moves from 09:00 to 11:00 the next day. The first reminder was due at 10:00 on the first
    // day, and the second has come due by now too.
    app.wallClock().Set(kMorning + 26h);
    if (tapped) {
      EXPECT_TRUE(service.TapNotification(Entries().front().id));
    }
    // Created last, because a tap has to be there already when the component starts.
    app.CreateObject("PushNotifications")->AddComponent<PushNotifications1>();
  }
  std::vector<Notifications::Entry> Entries() { return service.Entries(); }
  size_t Clicks() {
    size_t n = 0;
    for (const auto& e : Analytics::Of(app).events())
      n += e.name == AnalyticsComponent::kNotificationEvent ? 1 : 0;
    return n;
  }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 0.02) app.Frame(0.02);
  }
};

TEST(PushNotifications1, ALaunchFromATappedReminderClearsTheShadeAndReportsOnce3sLater) {
  Launch launch(true);
  // 2.9 s and then 0.2 s more put the two checks on either side of the 3 s delay.
  launch.Seconds(2.9);
  EXPECT_EQ(launch.Clicks(), 0u);
  launch.Seconds(0.2);
  EXPECT_EQ(launch.Clicks(), 1u);
  // The tapped one left the shade with the tap, the other one was cleared.
  EXPECT_TRUE(launch.Entries().empty());
  // Focus coming back and a new scene's copy do not report the same tap again.
  launch.app.NotifyFocus(false);
  launch.app.NotifyFocus(true);
  launch.app.CreateObject("PushNotifications")->AddComponent<PushNotifications1>();
  // Longer than the 3 s delay, so a second report started by the focus change or the new copy
  // would have arrived by now.
  launch.Seconds(4);
  EXPECT_EQ(launch.Clicks(), 1u);
}

TEST(PushNotifications1, ANormalLaunchReportsNothingAndLeavesTheShade) {
  Launch launch(false);
  // Gaining focus without a tap must not be taken for a launch from a reminder, nor clear the two
  // delivered entries.
  launch.app.NotifyFocus(true);
  launch.Seconds(4);
  EXPECT_EQ(launch.Clicks(), 0u);
  auto entries = launch.Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& e : entries) EXPECT_EQ(e.status, Notifications::Status::Delivered);
}

}  // namespace
}  // namespace romp::game
