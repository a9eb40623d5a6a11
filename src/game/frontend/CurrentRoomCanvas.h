#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class LeaveRoomMenu;
class PlayerListingsMenu;
class RoomsCanvases;

// The current-room page: the roster of the room this client is in and the leave button.
// Shown when this client creates or joins a room from the start menu.
class CurrentRoomCanvas : public Component {
 public:
  ObjectRef<PlayerListingsMenu> _playerListingsMenu;
  ObjectRef<LeaveRoomMenu> _leaveRoomMenu;
  ObjectRef<GameObject> modesSelectionMenu;  // the mode list page
  ObjectRef<GameObject> currentRoomMenu;     // this page (showing it starts the roster)
  ObjectRef<GameObject> createJoinRoomMenu;  // the create-or-join page
  ObjectRef<GameObject> loadPanel;           // the matchmaking's wait panel
  ObjectRef<Text> roomName;
  ObjectRef<RoomsCanvases> _roomsCanvases;

  LeaveRoomMenu* GetLeaveRoomMenu() const { return _leaveRoomMenu.Get(); }
  void FirstInitialize(RoomsCanvases* canvases);
  void Show();
  void Hide();

  const OperationTable* Operations() const override;
};

}  // namespace romp::game
