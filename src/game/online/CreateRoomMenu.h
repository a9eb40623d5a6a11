#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class App;
class GameObject;
class InputField;
namespace net {
class Client;
}
}  // namespace romp

namespace romp::game {

// The start menu's matchmaking: create a named room, the quick game, a room of a mode, and the
// room of one that plays alone. A room this client makes opens the current-room page, whose
// roster writes the room's properties; the host starts the game from there.
//
// The menu pages are reached by operation name: the mode menu's "Menu0" (back to its first
// page) and the room pages' "ShowCurrentRoomCanvas" (the current-room page, with the roster).
class CreateRoomMenu : public NetworkListener<> {
 public:
  ObjectRef<InputField> _roomname;      // the room name the player typed
  ObjectRef<Component> _modesMenu;      // the mode menu
  ObjectRef<Component> _roomsCanvases;  // the room pages
  ObjectRef<Component> listingsMenu;    // the visible room list
  ObjectRef<GameObject> loadPanel;      // shown while a room is joined or created

  // The mode chosen in the start menu flow, one value per app for the whole run.
  static int& NUMBERMODE(App& app);

  // ---- operations ----
  void FirstInitialize(Component* canvases);
  void Onclick_CreateRoom();
  void OnClick_CreateOrJoinRandomRoom();
  void Onclick_CreateRoomOffline();
  void OnClick_CreateOrJoinModes(int mode);

  // ---- engine hooks ----
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(net::ErrorCode code, const std::string& message) override;

 private:
  // The client when it can make rooms (connected, or offline); null otherwise.
  net::Client* ConnectedClient() const;
  std::string TypedRoomName() const;
  void ShowLoadPanel();
  void CallModesMenu(const char* operation);
};

}  // namespace romp::game
