#pragma once

#include "engine/math/Vector3.h"

namespace romp {

// A ray with a unit direction: what a camera casts through a screen point and physics tests.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace romp
