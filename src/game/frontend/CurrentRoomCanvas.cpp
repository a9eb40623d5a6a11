#include "game/frontend/CurrentRoomCanvas.h"

#include "engine/App.h"
#include "game/core/RoomValues.h"
#include "game/frontend/LeaveRoomMenu.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/frontend/RoomsCanvases.h"
#include "net/client/ClientRoom.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* CurrentRoomCanvas::Operations() const {
  // The matchmaking below this layer opens the page by this name.
  static const OperationTable table{
      OperationTable::Op("ShowCurrentRoomCanvas", &CurrentRoomCanvas::Show),
      OperationTable::Op("Show", &CurrentRoomCanvas::Show),
      OperationTable::Op("Hide", &CurrentRoomCanvas::Hide),
  };
  return &table;
}

void CurrentRoomCanvas::FirstInitialize(RoomsCanvases* canvases) {
  _roomsCanvases = canvases;
  if (PlayerListingsMenu* roster = _playerListingsMenu.Get()) roster->FirstInitialize(canvases);
  if (LeaveRoomMenu* leave = _leaveRoomMenu.Get()) leave->FirstInitialize(canvases);
}

void CurrentRoomCanvas::Show() {
  if (GameObject* o = modesSelectionMenu.Get()) o->SetActive(false);
  if (GameObject* o = loadPanel.Get()) o->SetActive(false);
  // The create-or-join page shares the middle of the screen; the room page takes its place.
  if (GameObject* o = createJoinRoomMenu.Get()) o->SetActive(false);
  if (GameObject* o = currentRoomMenu.Get()) o->SetActive(true);
  if (Text* label = roomName.Get()) {
    const net::ClientRoom* room = CurrentRoom(app());
    label->SetRichText(false);  // names are typed by players
    label->SetText(room ? room->name : std::string());
  }
}

void CurrentRoomCanvas::Hide() {
  if (GameObject* o = currentRoomMenu.Get()) o->SetActive(false);
  // The mode list gave way to the room page; without it back the menu would have no modes.
  if (GameObject* o = modesSelectionMenu.Get()) o->SetActive(true);
}

}  // namespace romp::game
