/*
 * Moves two children as mirror images from one coordinate, and does nothing with fewer than two.
 */
#include "game/obstacles/Plate_2Sides.h"

#include "engine/App.h"

namespace romp::game {

void Plate_2Sides::Awake() {
  DistanceGated::Awake();
  // Starting from the placed height keeps the first step from jumping to 0.
  if (gameObject().childCount() > 0) pos = gameObject().GetChild(0)->transform().localPosition().y;
}

void Plate_2Sides::Update() {
  if (!GateNear() || gameObject().childCount() < 2) return;
  Transform& upper = gameObject().GetChild(0)->transform();
  TurnAt(upper.localPosition().y, 0, razbros);
  Advance();
  upper.SetLocalPosition({0, pos, 0});
  gameObject().GetChild(1)->transform().SetLocalPosition({0, -pos, 0});
}

}  // namespace romp::game
