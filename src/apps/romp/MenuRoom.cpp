/*
 * Drives the start menu from a per-frame call, in two steps that each happen once. Ask fills in
 * and submits the room name, then PressReady presses the roster's button; a step that returns
 * false is tried again next frame.
 */
#include "MenuRoom.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/online/CreateRoomMenu.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Button.h"
#include "present/ui/InputField.h"

namespace romp {

void MenuRoom::Frame(App& app) {
  // Outside the entry scene, or without a room name, nothing is pressed.
  if (room_.empty() || app.scenes().activeScene().buildIndex != game::Scenes::kEntry) return;
  if (!asked_) asked_ = Ask(app);
  if (asked_ && ready_ && !readied_) readied_ = PressReady(app);
}

bool MenuRoom::Ask(App& app) {
  auto* session = net::NetworkSession::Of(app);
  auto* modes = app.scenes().FindObjectOfType<game::ModesMenu>();
  auto* rooms = app.scenes().FindObjectOfType<game::CreateRoomMenu>();
  // The connection keeps the menu on its busy page until it is in the lobby.
  if (!session || !session->client().InLobby() || !modes || modes->intMenu == 0 || !rooms ||
      !rooms->_roomname.Get())
    return false;
  modes->Menu2();
  rooms->_roomname->SetText(room_);
  rooms->Onclick_CreateRoom();
  app.log().Info("--room: asked for room \"" + room_ + "\"");
  return true;
}

bool MenuRoom::PressReady(App& app) {
  auto* roster = app.scenes().FindObjectOfType<game::PlayerListingsMenu>();
  Button* ready = roster ? roster->buttonReadyToStart.Get() : nullptr;
  // The button may not exist or be showing yet; returning false leaves readied_ unset, so Frame
  // keeps trying.
  if (!ready || !ready->gameObject().activeInHierarchy()) return false;
  ready->onClick.Invoke();
  return true;
}

}  // namespace romp
