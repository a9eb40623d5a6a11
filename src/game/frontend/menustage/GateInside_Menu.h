#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

// A gate of the menu stage that opens for characters near its centre: its door animator's
// integer "down" is 0 with nobody near, 2 with the local character near, 1 with only others.
// Transform fields hold the object whose transform they mean.
class GateInside_Menu : public Component {
 public:
  static constexpr float kNearDistance = 3;
  static constexpr float kFirstCheckSeconds = 0.4f;
  // How far the door sinks when open, and how fast it moves.
  static constexpr float kDoorDrop = 2.2f;
  static constexpr float kDoorSpeed = 4;

  ObjectRef<Animator> doorAnim;  // int "down"
  ObjectRef<GameObject> backgroundGrey;
  ObjectRef<GameObject> portalEffect;
  ObjectRef<GameObject> worldInside;
  std::vector<ObjectRef<GameObject>> personages;
  Vector3 center;
  uint64_t myId = 0;  // the local character's instance id; 0 before it registered
  float timer1 = kFirstCheckSeconds;
  float t = 0.35f;

  // Registers a character; `mine` marks the local one.
  void AddPers(GameObject* p, bool mine);
  // "down" for who is near: 0 nobody, 2 the local character, 1 only others.
  static int DownFor(bool mineNear, bool othersNear);
  int Check();  // drops gone characters and returns the new "down"

  void Start() override;
  void Update() override;

 private:
  float doorRest_ = 0;
  int down_ = 0;
};

}  // namespace romp::game
