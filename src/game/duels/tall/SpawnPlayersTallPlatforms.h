#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class ControllerPersFreeWalk;

// Brings the local player into the tall platforms duel: its hub character at a random point
// of the first platform, with fall detection off (a fall ends the run; the character stays
// down until the duel ends). The character goes when the duel ends.
class SpawnPlayersTallPlatforms : public Component {
 public:
  float x[2] = {0, 0};
  float z[2] = {0, 0};
  float y = 0;
  float fallDeep1 = -129;

  ControllerPersFreeWalk* walker() { return walker_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  ObjectRef<ControllerPersFreeWalk> walker_;
};

}  // namespace romp::game
