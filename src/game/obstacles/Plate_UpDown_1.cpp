/*
 * Shuttles child 0 vertically while the gate is open, starting from its placed height.
 */
#include "game/obstacles/Plate_UpDown_1.h"

#include "engine/App.h"

namespace romp::game {

void Plate_UpDown_1::Awake() {
  DistanceGated::Awake();
  if (gameObject().childCount() > 0) pos = gameObject().GetChild(0)->transform().localPosition().y;
}

void Plate_UpDown_1::Update() {
  if (!GateNear() || gameObject().childCount() == 0) return;
  Transform& plate = gameObject().GetChild(0)->transform();
  TurnAt(plate.localPosition().y, 0, razbros);
  Advance();
  // Only y is set, so an x or z offset on the child is lost.
  Vector3 p;
  p.y = pos;
  plate.SetLocalPosition(p);
}

}  // namespace romp::game
