#pragma once

#include "engine/Component.h"

namespace romp::game {

// A scene loader for menu buttons: loads a scene by build index and tells analytics which
// (through the AnalyticsComponent on the same object), and reports 0 when it becomes active.
class ForLoadLevels : public Component {
 public:
  void LoadNumber(int sceneNumber);
  void BackToMainMenu();
  // The start menu with its offline play switched on, as its "offline" button does.
  void OpenOfflinePlay();

  void OnEnable() override;
  const OperationTable* Operations() const override;

 private:
  void Report(int sceneNumber);
};

}  // namespace romp::game
