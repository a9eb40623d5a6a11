/*
 * Shuttles an object back and forth: Awake keeps the local start position, and Update computes
 * each new position from that start and the summed frame time, not from the previous position.
 */
#include "game/hub/MovingBlok.h"

#include <cmath>

#include "engine/App.h"

namespace romp::game {

Vector3 MovingBlok::PositionAt(Vector3 start, Vector3 travel, float speed, float t) {
  const float length = travel.Magnitude();
  if (length <= 0 || speed <= 0) return start;
  // A triangle wave: 0 → 1 → 0 of the way every 2 × length / speed seconds.
  const float phase = std::fmod(t * speed / length, 2.0f);
  // With `travel` 4 long and speed 1.5, t = 4 gives phase 1.5, so the block is half way out and
  // coming back.
  const float along = phase <= 1 ? phase : 2 - phase;
  return start + travel * along;
}

void MovingBlok::Awake() { start_ = transform().localPosition(); }

void MovingBlok::Update() {
  clock_ += app().time().deltaTime();
  transform().SetLocalPosition(PositionAt(start_, travel, speed, clock_));
}

}  // namespace romp::game
