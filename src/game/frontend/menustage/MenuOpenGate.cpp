#include "game/frontend/menustage/MenuOpenGate.h"

#include "engine/App.h"
#include "game/core/RemoteCopy.h"
#include "game/frontend/menustage/GateInside_Menu.h"

namespace romp::game {

void MenuOpenGate::OnEnable() {
  const bool mine = IsOwnCopy(gameObject());
  // Gates that are switched off still learn of the character, for when they come back.
  for (GateInside_Menu* gate : app().scenes().FindObjectsOfType<GateInside_Menu>(true))
    gate->AddPers(&gameObject(), mine);
}

}  // namespace romp::game
