#pragma once

#include <chrono>
#include <functional>

namespace romp {

// A date and time of day on the player's calendar (local time).
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The device's clock of one app: what date and time it is where the player is. The daily
// bonus and the notifications read it; a test sets it, so a day can pass in one frame and a
// run does not depend on when it happens.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;
  // Seconds from any origin that only move forward: the app's unscaled time in a simulation.
  using SecondsSource = std::function<double()>;

  // The device's clock unless a test set one.
  TimePoint Now() const { return source_ ? source_() : std::chrono::system_clock::now(); }
  LocalDateTime Local() const { return ToLocal(Now()); }
  int hour() const { return Local().hour; }
  int minute() const { return Local().minute; }

  // Stops the clock at a moment; with a seconds source it runs on from there as the source's
  // seconds pass.
  void Set(TimePoint at, SecondsSource follow = {});
  // The same for a local date and time; false (and the clock unchanged) for a date or time
  // that is not on the calendar, such as 31 April or 24:00.
  [[nodiscard]] bool Set(const LocalDateTime& at, SecondsSource follow = {});
  // Any clock at all; an empty one goes back to the device's.
  void SetSource(Source source) { source_ = std::move(source); }
  void UseDeviceClock() { source_ = nullptr; }
  bool isSet() const { return static_cast<bool>(source_); }

  // Conversions in the local time zone.
  static LocalDateTime ToLocal(TimePoint at);
  static TimePoint FromLocal(const LocalDateTime& at);
  static bool IsValid(const LocalDateTime& at);

 private:
  Source source_;
};

}  // namespace romp
