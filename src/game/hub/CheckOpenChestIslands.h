#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

// The hub's hidden island area (reached through portal "-4"): while the area is active its exit
// button shows, and the 777-coin chest shows open once this device has opened it. The exit
// (the button, or Escape on a desktop) closes the area and puts the local player's own
// character back where it started in the hub.
class CheckOpenChestIslands : public Component {
 public:
  ObjectRef<Animator> chest;      // the island chest's animator (bool "open")
  ObjectRef<GameObject> buttonX;  // the exit button

  void CloseIslandsObj();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
