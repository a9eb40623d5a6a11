#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class ControllerPersFreeWalk;

// A jump button for scenes without the hub lobby. On its first use it finds the walking
// character of the local player and from then on makes that one jump.
class JumpPersFreeWalk : public Component {
 public:
  ObjectRef<ControllerPersFreeWalk> controllerPers;
  bool canJump = false;  // the search for the local character was done

  void JumpPers();
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
