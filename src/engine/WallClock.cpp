/*
 * Sets up the source of a wall-clock time, either frozen or moving along with a seconds counter,
 * and converts between time points and local calendar fields.
 */
#include "engine/WallClock.h"

#include <ctime>

namespace romp {

namespace {
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

void WallClock::Set(TimePoint at, SecondsSource follow) {
  if (!follow) {
    source_ = [at] { return at; };
    return;
  }
  // Only the seconds passed since this reading count: set to 12:00:00 at counter 50, the clock
  // shows 12:00:30 at 80.
  const double origin = follow();
  source_ = [at, origin, follow = std::move(follow)] {
    auto elapsed = std::chrono::duration<double>(follow() - origin);
    return at + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
  };
}

bool WallClock::Set(const LocalDateTime& at, SecondsSource follow) {
  // Checked first because mktime would quietly turn 31 April into 1 May.
  if (!IsValid(at)) return false;
  Set(FromLocal(at), std::move(follow));
  return true;
}

// The month is tested before the day, since DaysInMonth uses it as a table index.
bool WallClock::IsValid(const LocalDateTime& at) {
  return at.month >= 1 && at.month <= 12 && at.day >= 1 &&
         at.day <= DaysInMonth(at.year, at.month) && at.hour >= 0 && at.hour < 24 &&
         at.minute >= 0 && at.minute < 60 && at.second >= 0 && at.second < 60;
}

LocalDateTime WallClock::ToLocal(TimePoint at) {
  // Whole seconds only; fractions are lost in the conversion.
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

WallClock::TimePoint WallClock::FromLocal(const LocalDateTime& at) {
  std::tm local{};
  local.tm_year = at.year - 1900;
  local.tm_mon = at.month - 1;
  local.tm_mday = at.day;
  local.tm_hour = at.hour;
  local.tm_min = at.minute;
  local.tm_sec = at.second;
  local.tm_isdst = -1;  // the zone's own rule for that day
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace romp
