#pragma once

#include <string>

#include "engine/WallClock.h"
#include "platform/Notifications.h"

namespace romp {
class App;
}

namespace romp::game {

// The daily bonus's two reminders on the phone's notification service: the next day around
// noon and the day after. Every schedule replaces the reminders scheduled before, so at most
// two are ever pending. Usable from any scene: the channel is registered when it is missing.
class BonusReminders {
 public:
  static constexpr const char* kChannelId = "news";
  static constexpr const char* kChannelName = "Notification Channel";
  static constexpr const char* kChannelDescription = "Reminder notifications";
  static constexpr int kChannelImportance = 3;
  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";
  // What a tapped reminder hands the app it opens.
  static constexpr const char* kIntentData = "TapedToNotification";
  static constexpr const char* kTitleKey = "reminder.title";
  static constexpr const char* kTextKey = "reminder.text";

  static Notifications::Channel Channel();
  // A reminder with the fixed look and the given content.
  static Notifications::Notification Reminder(WallClock::TimePoint at, const std::string& title,
                                              const std::string& text);

  // The daily bonus's call after a claim: tomorrow at a random time from 11:00 to 13:54
  // (local), with the reminder texts in the device language.
  static void Schedule(App& app, WallClock::TimePoint now);
  // Tomorrow at hour:minute:00 local time, from the local date of `now`.
  static WallClock::TimePoint Tomorrow(WallClock::TimePoint now, int hour, int minute);
  // Cancels every scheduled notification and schedules one at `at` and one a day later.
  // Returns how many of the two are scheduled afterwards (a time already past is delivered at
  // once and taken back, so it counts as none).
  static int Replace(App& app, WallClock::TimePoint at, const std::string& title,
                     const std::string& text);
  // One reminder on the channel: true when the service holds it as scheduled afterwards. A
  // reminder the service reports as unknown is sent once more; one already delivered is
  // cancelled.
  static bool SendReminder(App& app, const Notifications::Notification& reminder);
};

}  // namespace romp::game
