#include "game/obstacles/Molot_1.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"

namespace romp::game {

Molot_1::Molot_1() {
  speed = 60;  // degrees per second
  pos = 90;    // hanging straight down
}

void Molot_1::Awake() {
  DistanceGated::Awake();
  // Value() may reach 1; the delay stays below two seconds.
  if (ojidanie == 0) ojidanie = app().random().Value() * kLongestDelay * 0.9999f;
}

void Molot_1::Update() {
  if (ojidanie > 0) {
    ojidanie -= app().time().deltaTime();
    return;
  }
  if (!GateNear() || gameObject().childCount() == 0) return;
  Transform& arm = gameObject().GetChild(0)->transform();
  TurnAt(arm.localRotation().x, kTurnBelow, kTurnAbove);
  Advance();
  arm.SetLocalRotation(Quaternion::Euler(pos, 0, 0));
}

}  // namespace romp::game
