#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class FlagPanelHook;

// The guide that explains saving a checkpoint flag. Each of its first three showings on a
// profile also grants two flags.
class GuideClickToSave : public Component {
 public:
  static constexpr int kMaxShowings = 3;

  ObjectRef<GameObject> guideSavePanel;
  ObjectRef<FlagPanelHook> changeSpawn;  // the same object's, taken when it starts

  void OnStartGuideSave();
  void CloseGuideSave();

  void Start() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
