/*
 * Keeps the daily-bonus cycle in the profile store and pays it out. Check settles the current
 * cycle day and whether a bonus waits; IsReady reads that mark, and Collect clears it, so a second
 * Collect fails until Check meets another date. The class holds no state of its own, which lets
 * its callers work over the same stored values.
 */
#include "game/hub/DailyBonusDays.h"

#include "engine/App.h"
#include "game/core/IndexClamp.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Wallet.h"
#include "game/services/BonusReminders.h"
#include "game/services/PushNotifications1.h"

namespace romp::game {

int DailyBonusDays::Check(App& app) {
  ProfileStore& store = app.store();
  const int today = app.wallClock().Local().day;
  // A profile without a stored day starts at day 0 with a bonus already waiting.
  if (!store.HasKey(ProfileKeys::kDayN)) {
    store.SetInt(ProfileKeys::kDayN, 0);
    store.SetInt(ProfileKeys::kDayOfMonts, today);
    store.SetInt(ProfileKeys::kBonusReady, 1);
    return 0;
  }
  // The date only has to differ, so however many days have passed, one check gives one bonus and
  // leaves the cycle day alone.
  if (store.GetInt(ProfileKeys::kDayOfMonts, 0) != today) {
    store.SetInt(ProfileKeys::kDayOfMonts, today);
    store.SetInt(ProfileKeys::kBonusReady, 1);
  }
  const int stored = store.GetInt(ProfileKeys::kDayN, 0);
  const int day =
      static_cast<int>(ClampIndex(app.log(), "daily bonus day", stored, kCycleDays).value_or(0));
  if (day != stored) store.SetInt(ProfileKeys::kDayN, day);
  return day;
}

bool DailyBonusDays::IsReady(App& app) {
  return app.store().GetInt(ProfileKeys::kBonusReady, 0) == 1;
}

int DailyBonusDays::Next(int day) { return day + 1 > kCycleDays - 1 ? 0 : day + 1; }

bool DailyBonusDays::Collect(App& app, int day, int coins, int& next) {
  // Tested before the first write, so a refusal leaves the store and `next` untouched.
  if (!IsReady(app) || coins < 0) return false;
  next = Next(day);
  app.store().SetInt(ProfileKeys::kBonusReady, 0);
  app.store().SetInt(ProfileKeys::kDayN, next);
  // The wallet's flush carries the collected mark and the next day with the coins: a crash
  // cannot leave the coins paid and the bonus still waiting, or the other way round.
  Wallet::Add(app, coins);
  return true;
}

std::string DailyBonusDays::Countdown(const LocalDateTime& now) {
  return std::to_string(23 - now.hour) + "h : " + std::to_string(60 - now.minute) + "min";
}

void DailyBonusDays::Remind(App& app, PushNotifications1* component, WallClock::TimePoint at,
                            const std::string& title, const std::string& text) {
  if (component)
    component->StartNotification(at, title, text);
  else
    BonusReminders::Replace(app, at, title, text);
}

}  // namespace romp::game
