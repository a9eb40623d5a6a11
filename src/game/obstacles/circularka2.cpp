/*
 * Places the saw from the clock's phase rather than by adding steps, so a skipped frame causes no
 * drift in its travel.
 */
#include "game/obstacles/circularka2.h"

#include <cmath>

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

float circularka2::TravelAt(float phase) const {
  const float h = HalfPeriod();
  // A zero travel gives a zero period, which must not reach the fmod or the divisions.
  if (h <= 0) return 0;
  const float a = std::fmod(phase, 2 * h);
  if (a < h) return -razbros * a / h;
  // With travel 2 and speed 2, one way takes 1 s: phase 0.5 gives -1, 1 gives -2 and 1.5 gives -1
  // again.
  return razbros * (a - h) / h - razbros;
}

void circularka2::Awake() {
  if (!plastina && gameObject().childCount() > 0) plastina = gameObject().GetChild(0);
  ObstacleMotion::QuietenAudio(gameObject(), true);
}

void circularka2::Update() {
  UpdatePosTime();
  GameObject* saw = plastina.Get();
  if (!saw) return;
  const float h = HalfPeriod();
  const bool out = h <= 0 || std::fmod(posTime, 2 * h) < h;
  // The spin is a look only; the travel is what the clock fixes.
  ObstacleMotion::Turn(app(), saw->transform(), {0, 0, out ? kSpin : -kSpin});
  Vector3 p = saw->transform().localPosition();
  p.z = TravelAt(posTime);
  saw->transform().SetLocalPosition(p);
}

}  // namespace romp::game
