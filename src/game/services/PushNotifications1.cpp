/*
 * Registers the reminders' channel and reports to analytics when the app was opened from a tapped
 * reminder. The check runs on becoming active and on each gained focus; a record kept per app, not
 * per component, holds the last intent answered, so copies in later scenes do not report it again.
 */
#include "game/services/PushNotifications1.h"

#include "engine/App.h"
#include "game/services/AnalyticsComponent.h"
#include "game/services/BonusReminders.h"
#include "platform/Notifications.h"

namespace romp::game {
namespace {

// Which tapped notification this run has already answered.
struct ReminderLaunch {
  int reportedIntentId = 0;
};

}  // namespace

const OperationTable* PushNotifications1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SendSchetchikEvent", &PushNotifications1::SendSchetchikEvent),
  };
  return &table;
}

void PushNotifications1::OnEnable() {
  Notifications::Of(app()).RegisterChannel(BonusReminders::Channel());
  // Coming up is the first focus of a launch, and no focus event may follow it.
  CheckOpenedFromReminder();
}

void PushNotifications1::OnApplicationFocus(bool focused) {
  if (focused) CheckOpenedFromReminder();
}

void PushNotifications1::CheckOpenedFromReminder() {
  Notifications& service = Notifications::Of(app());
  auto intent = service.GetLastNotificationIntent();
  // No intent means an ordinary launch, and other data means a notification that is not one of the
  // reminders.
  if (!intent || intent->notification.intentData != BonusReminders::kIntentData) return;
  ReminderLaunch& launch = app().Get<ReminderLaunch>();
  if (launch.reportedIntentId == intent->id) return;
  // Recorded before the delayed event is queued: a second focus within the three seconds then
  // finds the same id and queues nothing.
  launch.reportedIntentId = intent->id;
  service.CancelAllDisplayedNotifications();
  Invoke("SendSchetchikEvent", kEventDelay);
}

void PushNotifications1::StartNotification(WallClock::TimePoint dateTime1,
                                           const std::string& title1, const std::string& text1) {
  BonusReminders::Replace(app(), dateTime1, title1, text1);
}

// The player's analytics switch is read here, at the end of the delay, not at the moment of the
// tap.
void PushNotifications1::SendSchetchikEvent() {
  AnalyticsComponent::Send(app(), AnalyticsComponent::kNotificationEvent,
                           {{AnalyticsComponent::kNotificationParameter, int64_t{1}}});
}

}  // namespace romp::game
