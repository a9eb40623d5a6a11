#pragma once

#include "engine/ObjectRef.h"
#include "game/obstacles/ClockObstacle.h"

namespace romp::game {

// A saw on the shared clock: child 0 travels `razbros` out along its local -z and back,
// spinning forward on the way out and backward on the way back.
class circularka2 : public ClockObstacle {
 public:
  float speed = 1.25f;
  float razbros = 2;
  ObjectRef<GameObject> plastina;  // child 0 when not given

  static constexpr float kSpin = 200;  // degrees per second
  static constexpr float kVolume = 0.3f;

  // Seconds of one way.
  float HalfPeriod() const { return razbros / speed; }
  // The saw's local z at `phase` seconds of the obstacle's clock.
  float TravelAt(float phase) const;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
