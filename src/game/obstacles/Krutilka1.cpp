/*
 * Spins only while the distance gate is open, and reports that so a subclass can skip its own
 * work.
 */
#include "game/obstacles/Krutilka1.h"

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

bool Krutilka1::TurnWhileNear() {
  if (!GateNear()) return false;
  ObstacleMotion::Turn(app(), transform(), {kSpeed, 0, 0});
  return true;
}

void Krutilka1::Update() { TurnWhileNear(); }

}  // namespace romp::game
