#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Collider;
struct Collision;
}  // namespace romp

namespace romp::game {

class ControllerPersFreeWalk;
class GuideClickToSave;
class InitializationObjects;
class LobbyManager5;

// Gives meaning to what the walking character touches. The character hands every contact of
// the owner's copy to the four entry points below. Until the hub's coins, traps, portals and
// trampolines exist, every contact is ignored here, so the character only walks and jumps.
class TriggerControllerInPers : public Component {
 public:
  ObjectRef<ControllerPersFreeWalk> controllerPers;  // the character on this object
  ObjectRef<InitializationObjects> initializationObjects;
  ObjectRef<LobbyManager5> lobbyManager5;  // hub only; set by the scene when used
  Vector3 startPos;                        // where the character stood at set-up
  ObjectRef<GuideClickToSave> guideClick;

  void CollisionEnter1(const Collision& collision);
  void TriggerEnter1(Collider& other);
  void TriggerStay1(Collider& other);
  void TriggerExit1(Collider& other);

  void Awake() override;
};

}  // namespace romp::game
