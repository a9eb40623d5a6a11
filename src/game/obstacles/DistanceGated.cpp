/*
 * Answers from a cached near flag and measures the distance again only when the countdown runs
 * out.
 */
#include "game/obstacles/DistanceGated.h"

#include "engine/App.h"
#include "engine/math/Vector3.h"
#include "present/render/Camera.h"

namespace romp::game {

void DistanceGated::Awake() {
  randTimer = app().random().Range(kShortestRecheck, kLongestRecheck);
  Camera();
}

// Looks the main camera up again whenever the kept reference is empty, so a replaced camera is
// picked up at the next check.
GameObject* DistanceGated::Camera() {
  if (GameObject* c = cam.Get()) return c;
  if (romp::Camera* main = romp::Camera::main(app())) cam = &main->gameObject();
  return cam.Get();
}

bool DistanceGated::GateNear() {
  timer1 -= app().time().deltaTime();
  if (timer1 > 0) return distNear;
  timer1 = randTimer;
  // Without a camera nothing is near: nobody would see the obstacle move.
  GameObject* c = Camera();
  distNear = c && Vector3::Distance(transform().position(), c->transform().position()) < dist;
  return distNear;
}

}  // namespace romp::game
