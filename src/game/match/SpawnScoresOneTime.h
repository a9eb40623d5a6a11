#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp::game {

// Lays the score pickups along a course once, at scene start: every 13 units forward from its
// own position it drops a ray straight down and puts a pickup where the ray meets the course;
// over a gap it creeps forward a unit at a time until the course comes back. So the course
// geometry decides where the pickups land.
class SpawnScoresOneTime : public Component {
 public:
  float dist = 0;
  std::string spawn;  // the pickup template
  Vector3 minuspos{0, 0.05f, 0};

  static constexpr int kMaxPickups = 600;
  static constexpr int kMaxGapSteps = 800;
  static constexpr float kSpacing = 13;
  static constexpr float kCourseEnd = 5000;

  void Start() override;

 private:
  bool TryPlace();
};

}  // namespace romp::game
