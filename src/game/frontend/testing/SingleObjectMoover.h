#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
}

namespace romp::game {

// A networked object its owner pushes about with the arrow keys (or W A S D), in x and y; the
// animator's "Mooving" tells whether it is being pushed. It streams nothing (a stream step
// with nothing in it is no stream at all): other clients' copies stay where they were made.
class SingleObjectMoover : public Component {
 public:
  static constexpr const char* kMoovingParameter = "Mooving";

  float _moveSpeed = 0.2f;  // units a frame per full axis
  ObjectRef<Animator> _animator;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
