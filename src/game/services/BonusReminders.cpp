#include "game/services/BonusReminders.h"

#include <chrono>

#include "engine/App.h"
#include "game/core/GameText.h"

namespace romp::game {

Notifications::Channel BonusReminders::Channel() {
  return {kChannelId, kChannelName, kChannelDescription, kChannelImportance};
}

Notifications::Notification BonusReminders::Reminder(WallClock::TimePoint at,
                                                     const std::string& title,
                                                     const std::string& text) {
  Notifications::Notification n;
  n.title = title;
  n.text = text;
  n.fireTime = at;
  n.color = {1.0f, 0.87f, 0.4f, 1.0f};
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  n.intentData = kIntentData;
  return n;
}

WallClock::TimePoint BonusReminders::Tomorrow(WallClock::TimePoint now, int hour, int minute) {
  // The next calendar day at that hour, not 24 h on: the reminder keeps its hour across a change
  // of daylight saving time.
  using namespace std::chrono;
  LocalDateTime today = WallClock::ToLocal(now);
  year_month_day next{sys_days{year{today.year} / today.month / today.day} + days{1}};
  LocalDateTime at{static_cast<int>(next.year()),
                   static_cast<int>(unsigned{next.month()}),
                   static_cast<int>(unsigned{next.day()}),
                   hour,
                   minute,
                   0};
  return WallClock::FromLocal(at);
}

void BonusReminders::Schedule(App& app, WallClock::TimePoint now) {
  int minute = app.random().Range(0, 55);
  int hour = app.random().Range(11, 14);
  Replace(app, Tomorrow(now, hour, minute), DeviceText(app, kTitleKey), DeviceText(app, kTextKey));
}

bool BonusReminders::SendReminder(App& app, const Notifications::Notification& reminder) {
  Notifications& service = Notifications::Of(app);
  int id = service.SendNotification(reminder, kChannelId);
  switch (service.CheckScheduledNotificationStatus(id)) {
    case Notifications::Status::Scheduled:
      service.UpdateScheduledNotification(id, reminder, kChannelId);
      return true;
    case Notifications::Status::Delivered:
      // Its time had passed: a reminder of the past would only clutter the shade.
      service.CancelNotification(id);
      return false;
    case Notifications::Status::Unknown:
      break;
  }
  // The service lost it: one more try, and no more, so a failing service cannot keep the game
  // sending copies.
  int again = service.SendNotification(reminder, kChannelId);
  if (service.CheckScheduledNotificationStatus(again) == Notifications::Status::Scheduled)
    return true;
  app.log().Error("BonusReminders: the notification service did not keep a reminder");
  return false;
}

int BonusReminders::Replace(App& app, WallClock::TimePoint at, const std::string& title,
                            const std::string& text) {
  Notifications& service = Notifications::Of(app);
  if (!service.FindChannel(kChannelId)) service.RegisterChannel(Channel());
  service.CancelAllScheduledNotifications();
  int kept = 0;
  for (WallClock::TimePoint fire : {at, at + std::chrono::hours{24}})
    kept += SendReminder(app, Reminder(fire, title, text)) ? 1 : 0;
  return kept;
}

}  // namespace romp::game
