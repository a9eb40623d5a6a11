/*
 * Passes the shared canvases pointer on to the matchmaking menu and the room list, skipping
 * whichever of the two is not set.
 */
#include "game/frontend/CreateJoinRoomCanvas.h"

#include "game/frontend/RoomListingsMenu.h"
#include "game/frontend/RoomsCanvases.h"
#include "game/online/CreateRoomMenu.h"

namespace romp::game {

void CreateJoinRoomCanvas::FirstInitialize(RoomsCanvases* canvases) {
  _roomsCanvases = canvases;
  if (CreateRoomMenu* menu = _createRoomMenu.Get()) menu->FirstInitialize(canvases);
  if (RoomListingsMenu* list = _roomListingsMenu.Get()) list->FirstInitialize(canvases);
}

}  // namespace romp::game
