#include "game/frontend/ForLoadLevels.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/frontend/OfflinePlayRequest.h"
#include "game/services/AnalyticsComponent.h"

namespace romp::game {

const OperationTable* ForLoadLevels::Operations() const {
  static const OperationTable table{
      OperationTable::Op("LoadNumber", &ForLoadLevels::LoadNumber),
      OperationTable::Op("BackToMainMenu", &ForLoadLevels::BackToMainMenu),
      OperationTable::Op("OpenOfflinePlay", &ForLoadLevels::OpenOfflinePlay),
  };
  return &table;
}

void ForLoadLevels::OnEnable() { Report(0); }

void ForLoadLevels::Report(int sceneNumber) {
  if (auto* analytics = GetComponent<AnalyticsComponent>())
    analytics->PopularnostUrovnia(sceneNumber);
  else
    app().log().Warning("ForLoadLevels: no AnalyticsComponent on " + gameObject().name());
}

void ForLoadLevels::LoadNumber(int sceneNumber) {
  // Reported before the load: a load outside a frame happens at once and takes this object
  // with it. A scene this build lacks is logged by the loader and reported to nobody.
  if (app().scenes().HasScene(sceneNumber)) Report(sceneNumber);
  app().scenes().LoadScene(sceneNumber);
}

void ForLoadLevels::BackToMainMenu() { app().scenes().LoadScene(Scenes::kEntry); }

void ForLoadLevels::OpenOfflinePlay() {
  App& a = app();  // this object may be gone once the load returns
  if (a.scenes().LoadScene(Scenes::kEntry)) OfflinePlayRequest::Make(a);
}

}  // namespace romp::game
