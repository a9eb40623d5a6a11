#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/Analytics.h"

namespace romp {
class App;
}

namespace romp::game {

// The game's analytics events, sent through the app's analytics service (whose event log
// other code and tests read). A player who switched analytics off ("Anal" stored as 0)
// sends nothing.
class AnalyticsComponent : public Component {
 public:
  static constexpr const char* kLevelEvent = "NomerUrovnia";
  static constexpr const char* kLevelParameter = "uroven";
  static constexpr const char* kBetEvent = "BatProideno";
  static constexpr const char* kBetParameter = "procents";
  static constexpr const char* kNotificationEvent = "click_to_notification";
  static constexpr const char* kNotificationParameter = "players";

  // Which scene was opened: the level-popularity event with its build index.
  void PopularnostUrovnia(int nomLvl);
  // How far the player got in the classic bet game, in percent of the course.
  void BatProideno(int proideno);
  const OperationTable* Operations() const override;

  // The one door every game event goes through, so the player's switch holds for all of them.
  // False when the switch is off or the service refused the event.
  static bool Send(App& app, const std::string& name, Analytics::Parameters parameters);
  // Unset counts as on: only a stored 0 turns analytics off.
  static bool Allowed(App& app);
};

}  // namespace romp::game
