#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class TintakleControl;

// The part of a tentacle a boomerang strikes (tagged "score"). Once the tentacle's fall is
// over (`deleteTintakle`), the host removes the tentacle from the room, once.
class BummerangDeleteTintakle : public Component {
 public:
  bool deleteTintakle = false;
  ObjectRef<TintakleControl> tintakleControl;
  bool deleted = false;

  void HitToTarget();

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
