#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class ControllerPersFreeWalk;

// Brings the local player into the falling floor duel: its hub character at a random point of
// the start area, which is also where it comes back after each fall below `fallDeep1`. The
// character goes when the duel ends.
class Spaawn_FallFloor : public Component {
 public:
  float x[2] = {0, 0};
  float y = -127;
  float z[2] = {0, 0};
  float fallDeep1 = -129;

  ControllerPersFreeWalk* walker() { return walker_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  ObjectRef<ControllerPersFreeWalk> walker_;
};

}  // namespace romp::game
