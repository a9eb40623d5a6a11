#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class ModesMenu;
class RoomsCanvases;

// The roster's way out: leave the room (the seat kept for its time-to-live), close the
// current-room page and go back to the menu page the player came from. Escape does it too
// while the page is open.
class LeaveRoomMenu : public Component {
 public:
  ObjectRef<RoomsCanvases> _roomsCanvases;
  ObjectRef<GameObject> menuButtonsPanel;  // shown again after leaving
  ObjectRef<ModesMenu> modesMenu;

  void FirstInitialize(RoomsCanvases* canvases);
  void OnClick_LeaveRoom();

  void Update() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
