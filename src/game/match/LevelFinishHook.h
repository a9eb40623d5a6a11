#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Where a party level's countdown hands over when the level time is over. The countdown finds
// the first one in the scene by type and calls OpenFinish every frame from then on, so an
// implementation must take repeated calls. The finish panel's own component takes this place
// by deriving from it; until then, opening just shows the panel object.
class LevelFinishHook : public Component {
 public:
  ObjectRef<GameObject> panel;  // the finish panel, inactive until the level ends

  virtual void OpenFinish();
};

}  // namespace romp::game
