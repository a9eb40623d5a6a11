#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/WallClock.h"

namespace romp::game {

// The reminder notifications' component: registers the reminders' channel when it becomes
// active, schedules the daily bonus's two reminders, and reports a launch from a tapped
// reminder to analytics.
class PushNotifications1 : public Component {
 public:
  // Seconds between the focus that came from a tapped reminder and its event.
  static constexpr float kEventDelay = 3.0f;

  // Replaces every scheduled reminder by two: at `dateTime1` and a day later.
  void StartNotification(WallClock::TimePoint dateTime1, const std::string& title1,
                         const std::string& text1);
  // "click_to_notification" (called by name).
  void SendSchetchikEvent();

  void OnEnable() override;
  void OnApplicationFocus(bool focused) override;
  const OperationTable* Operations() const override;

 private:
  // A launch from a tapped reminder, reported once per tapped notification in a run (the
  // intent stays with the launch, and every scene brings a new copy of this component).
  void CheckOpenedFromReminder();
};

}  // namespace romp::game
