#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

// Base of the obstacles that work only while the camera is near: far ones neither move nor
// animate, which is what keeps a course of many obstacles cheap on a phone. The distance is
// checked every `randTimer` seconds (drawn per obstacle), so the checks of many obstacles
// fall in different frames.
class DistanceGated : public Component {
 public:
  ObjectRef<GameObject> cam;  // the main camera's object, found at set-up when not given
  float dist = 40;
  float randTimer = 0.5f;
  float timer1 = 0;  // the first frame checks at once
  bool distNear = false;

  static constexpr float kShortestRecheck = 0.45f;
  static constexpr float kLongestRecheck = 0.6f;

  void Awake() override;

 protected:
  // Counts the re-check down and, when due, re-evaluates `distNear`. Call once per frame.
  bool GateNear();

 private:
  GameObject* Camera();
};

}  // namespace romp::game
