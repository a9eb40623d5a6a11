#pragma once

#include "engine/Component.h"

namespace romp::game {

// The game's analytics events, sent through the app's analytics service (whose event log
// other code and tests read). A player who switched analytics off ("Anal" stored as 0)
// sends nothing.
class AnalyticsComponent : public Component {
 public:
  static constexpr const char* kLevelEvent = "NomerUrovnia";
  static constexpr const char* kLevelParameter = "uroven";

  // Which scene was opened: the level-popularity event with its build index.
  void PopularnostUrovnia(int nomLvl);
  const OperationTable* Operations() const override;

 private:
  bool Allowed() const;
};

}  // namespace romp::game
