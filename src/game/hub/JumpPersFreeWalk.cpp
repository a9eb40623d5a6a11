#include "game/hub/JumpPersFreeWalk.h"

#include "engine/App.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void JumpPersFreeWalk::JumpPers() {
  if (!canJump) {
    for (ControllerPersFreeWalk* c : app().scenes().FindObjectsOfType<ControllerPersFreeWalk>()) {
      auto* view = c->GetComponent<net::NetworkView>();
      if (view && view->isMine()) {
        controllerPers = c;
        break;
      }
    }
    // A press before the local character exists searches again next time instead of leaving
    // the button dead for the rest of the scene.
    canJump = static_cast<bool>(controllerPers);
  }
  if (controllerPers) controllerPers->Jump();
}

const OperationTable* JumpPersFreeWalk::Operations() const {
  static const OperationTable table{
      OperationTable::Op("JumpPers", &JumpPersFreeWalk::JumpPers),
  };
  return &table;
}

}  // namespace romp::game
