#include "game/services/AnalyticsComponent.h"

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "platform/Analytics.h"

namespace romp::game {

const OperationTable* AnalyticsComponent::Operations() const {
  static const OperationTable table{
      OperationTable::Op("PopularnostUrovnia", &AnalyticsComponent::PopularnostUrovnia),
  };
  return &table;
}

bool AnalyticsComponent::Allowed() const {
  // Unset means allowed: the switch starts on and only a stored 0 turns it off.
  return app().store().GetInt(ProfileKeys::kAnal, 1) != 0;
}

void AnalyticsComponent::PopularnostUrovnia(int nomLvl) {
  if (!Allowed()) return;
  Analytics::Of(app()).LogEvent(kLevelEvent, {{kLevelParameter, int64_t{nomLvl}}});
}

}  // namespace romp::game
