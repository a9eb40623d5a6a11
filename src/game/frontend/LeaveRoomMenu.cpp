/*
 * Takes the player out of the room and restores the menu pages, whether started by the button or
 * by Escape.
 */
#include "game/frontend/LeaveRoomMenu.h"

#include "engine/App.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/RoomsCanvases.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

const OperationTable* LeaveRoomMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OnClick_LeaveRoom", &LeaveRoomMenu::OnClick_LeaveRoom),
  };
  return &table;
}

void LeaveRoomMenu::FirstInitialize(RoomsCanvases* canvases) { _roomsCanvases = canvases; }

void LeaveRoomMenu::OnClick_LeaveRoom() {
  if (auto* session = net::NetworkSession::Of(app())) {
    net::Client& client = session->client();
    // Cleared even when the client is not in a room, so that a later connect does not start the
    // offline service.
    client.Settings().startOffline = false;
    if (client.InRoom()) client.LeaveRoom(true);
  }
  // From here on nothing depends on the session, so the page closes and the menu returns even if
  // there was no room to leave.
  if (RoomsCanvases* canvases = _roomsCanvases.Get())
    if (CurrentRoomCanvas* page = canvases->GetCurrentRoomCanvas()) page->Hide();
  if (GameObject* buttons = menuButtonsPanel.Get()) buttons->SetActive(true);
  if (ModesMenu* menu = modesMenu.Get()) menu->LastMenu();
}

void LeaveRoomMenu::Update() {
  // Escape leaves, as the page's leave button does; this sits on the page, so only then.
  if (app().input().GetKeyDown(KeyCode::Escape)) OnClick_LeaveRoom();
}

}  // namespace romp::game
