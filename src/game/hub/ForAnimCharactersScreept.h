#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
}

namespace romp::game {

// Drives a staged character (one no player controls) from two fields that a scene edits or
// animates: "Jump" and "speedx" of the animator on child 0. speed -1 is the idle pose.
class ForAnimCharactersScreept : public Component {
 public:
  ObjectRef<Animator> ani;
  bool jump = false;
  float speed = -1;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
