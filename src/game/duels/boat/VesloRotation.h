#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// An oar: it keeps pointing at the rower's hand, so it follows the hand's stroke.
class VesloRotation : public Component {
 public:
  ObjectRef<GameObject> arm;

  void LateUpdate() override;
};

}  // namespace romp::game
