/*
 * Hands itself to both room pages on waking, so each can reach the other through it, and opens the
 * current-room page on request.
 */
#include "game/frontend/RoomsCanvases.h"

#include "game/frontend/CreateJoinRoomCanvas.h"
#include "game/frontend/CurrentRoomCanvas.h"

namespace romp::game {

// The table is a function static, built on the first call and shared by all instances.
const OperationTable* RoomsCanvases::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ShowCurrentRoomCanvas", &RoomsCanvases::ShowCurrentRoomCanvas),
  };
  return &table;
}

void RoomsCanvases::Awake() { FirstInitialize(); }

void RoomsCanvases::FirstInitialize() {
  if (CreateJoinRoomCanvas* page = createJoinRoomCanvas.Get()) page->FirstInitialize(this);
  if (CurrentRoomCanvas* page = currentRoomCanvas.Get()) page->FirstInitialize(this);
}

void RoomsCanvases::ShowCurrentRoomCanvas() {
  if (CurrentRoomCanvas* page = currentRoomCanvas.Get()) page->Show();
}

}  // namespace romp::game
