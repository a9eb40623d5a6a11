#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class CreateRoomMenu;
class RoomListingsMenu;
class RoomsCanvases;

// The create-or-join page's wiring: hands the room pages to the matchmaking and the room list.
class CreateJoinRoomCanvas : public Component {
 public:
  ObjectRef<CreateRoomMenu> _createRoomMenu;
  ObjectRef<RoomListingsMenu> _roomListingsMenu;
  ObjectRef<RoomsCanvases> _roomsCanvases;

  void FirstInitialize(RoomsCanvases* canvases);
};

}  // namespace romp::game
