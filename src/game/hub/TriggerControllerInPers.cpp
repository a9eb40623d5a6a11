#include "game/hub/TriggerControllerInPers.h"

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

void TriggerControllerInPers::Awake() {
  controllerPers = GetComponent<ControllerPersFreeWalk>();
  startPos = transform().position();
}

// The hub has no coins, traps, portals or trampolines yet: contacts mean nothing so far.
void TriggerControllerInPers::CollisionEnter1(const Collision&) {}
void TriggerControllerInPers::TriggerEnter1(Collider&) {}
void TriggerControllerInPers::TriggerStay1(Collider&) {}
void TriggerControllerInPers::TriggerExit1(Collider&) {}

}  // namespace romp::game
