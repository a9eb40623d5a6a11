#pragma once

#include <string>

#include "engine/WallClock.h"

namespace romp {
class App;
}

namespace romp::game {

class PushNotifications1;

// The rules both daily-bonus presentations share, over the stored "DayN", "DayOfMonts" and
// "BonusReady": a bonus becomes ready at the first check on a new day of the month, each
// collection moves one day on along a cycle of seven, and days without a check do not break it.
class DailyBonusDays {
 public:
  static constexpr int kCycleDays = 7;

  // The day bookkeeping of a check (scene start, app focus): makes a bonus ready on a new day
  // of the month and returns the cycle day to show. A stored "DayN" outside the cycle (a damaged
  // or newer profile) is kept to it, with a warning. Writes without flushing.
  static int Check(App& app);
  static bool IsReady(App& app);
  // The day after `day` on the cycle: 6 goes back to 0.
  static int Next(int day);
  // Pays `coins` for cycle day `day` and moves the cycle on: the collected mark, the next day
  // and the coins reach the disk in one flush. False (and nothing changes) when no bonus is
  // ready or the amount cannot be paid. Returns the new cycle day through `next`.
  static bool Collect(App& app, int day, int coins, int& next);
  // What is left of today, as the signs show it: "9h : 30min" at 14:30.
  static std::string Countdown(const LocalDateTime& now);
  // Replaces the pending reminders with those of `at`: through the scene's notification
  // component when there is one, else straight to the same scheduler.
  static void Remind(App& app, PushNotifications1* component, WallClock::TimePoint at,
                     const std::string& title, const std::string& text);
};

}  // namespace romp::game
