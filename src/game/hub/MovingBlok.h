#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp::game {

// A moving block of the walking courses: it shuttles its object from where it was set up to
// `travel` away and back, at `speed` units per second on local time (each player sees its own
// phase, which is fine for a ride). The block carries a "blok" trigger over its top, so a
// character standing on it becomes its child and rides along.
class MovingBlok : public Component {
 public:
  Vector3 travel{0, 0, 4};
  float speed = 1.5f;

  Vector3 startPosition() const { return start_; }
  // Where the block is after t seconds: out along `travel` and back, over and over.
  static Vector3 PositionAt(Vector3 start, Vector3 travel, float speed, float t);

  void Awake() override;
  void Update() override;

 private:
  Vector3 start_;
  float clock_ = 0;
};

}  // namespace romp::game
