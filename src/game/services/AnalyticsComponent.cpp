#include "game/services/AnalyticsComponent.h"

#include "engine/App.h"
#include "game/core/ProfileKeys.h"

namespace romp::game {

const OperationTable* AnalyticsComponent::Operations() const {
  static const OperationTable table{
      OperationTable::Op("PopularnostUrovnia", &AnalyticsComponent::PopularnostUrovnia),
      OperationTable::Op("BatProideno", &AnalyticsComponent::BatProideno),
  };
  return &table;
}

bool AnalyticsComponent::Allowed(App& app) {
  return app.store().GetInt(ProfileKeys::kAnal, 1) != 0;
}

bool AnalyticsComponent::Send(App& app, const std::string& name, Analytics::Parameters parameters) {
  // Checked here and not only in the settings: the service is attached before any settings
  // panel runs, and a stored 0 must hold from the first event of a run.
  if (!Allowed(app)) return false;
  return Analytics::Of(app).LogEvent(name, std::move(parameters));
}

void AnalyticsComponent::PopularnostUrovnia(int nomLvl) {
  Send(app(), kLevelEvent, {{kLevelParameter, int64_t{nomLvl}}});
}

void AnalyticsComponent::BatProideno(int proideno) {
  Send(app(), kBetEvent, {{kBetParameter, int64_t{proideno}}});
}

}  // namespace romp::game
