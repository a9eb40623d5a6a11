#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class App;
class GameObject;
class InputField;
class Text;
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
//
// A refused request never leaves the player on the wait panel: a room made under a drawn name
// that is taken is asked for again under a new name (a few times); any other refusal closes
// the panel, says why on `failureNotice` and opens the room page ("Menu2"), where the player
// can try again.
class CreateRoomMenu : public NetworkListener<> {
 public:
  ObjectRef<InputField> _roomname;      // the room name the player typed
  ObjectRef<Component> _modesMenu;      // the mode menu
  ObjectRef<Component> _roomsCanvases;  // the room pages
  ObjectRef<Component> listingsMenu;    // the visible room list (a RoomListingSource)
  ObjectRef<GameObject> loadPanel;      // shown while a room is joined or created
  ObjectRef<Text> failureNotice;        // on the room page: why the last request failed

  // How often a drawn room name that is taken is drawn again before the player is told.
  static constexpr int kNameRetries = 3;

  // The mode chosen in the start menu flow, one value per app for the whole run.
  static int& NUMBERMODE(App& app);

  // ---- operations ----
  void FirstInitialize(Component* canvases);
  void Onclick_CreateRoom();
  void OnClick_CreateOrJoinRandomRoom();
  void Onclick_CreateRoomOffline();
  void OnClick_CreateOrJoinModes(int mode);
  // A room the player picked from the list, by its name.
  void OnClick_JoinRoom(const std::string& name);

  // ---- engine hooks ----
  const OperationTable* Operations() const override;

  // ---- service callbacks ----
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(net::ErrorCode code, const std::string& message) override;
  void OnJoinRoomFailed(net::ErrorCode code, const std::string& message) override;
  void OnJoinRandomFailed(net::ErrorCode code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnDisconnected(net::DisconnectCause cause) override;

 private:
  // The request under way, so that a refusal can be answered.
  enum class Request { None, CreateRoom, QuickGame, ByMode, Offline, Listed };

  // The client when it can make rooms (connected, or offline); null otherwise.
  net::Client* ConnectedClient() const;
  std::string TypedRoomName() const;
  void ShowLoadPanel();
  void CallModesMenu(const char* operation);
  // Starts a request and gives the client; null (nothing done) without a connection or while
  // another request is under way.
  net::Client* BeginRequest(Request request);
  // Sends the request `pending_` (again, with fresh drawn names on a retry).
  void SendRequest(net::Client& client);
  bool SendCreateRoom(net::Client& client);
  bool SendQuickGame(net::Client& client);
  bool SendByMode(net::Client& client);
  std::vector<net::RoomListEntry> ListedRooms(const net::Client& client) const;
  void Refused(net::ErrorCode code, const std::string& message);
  void Fail(net::ErrorCode code);

  Request pending_ = Request::None;
  bool drawnName_ = false;  // the request's room name was drawn, not typed
  int retries_ = 0;
  int pendingMode_ = 0;
  std::string pendingName_;  // the picked room
};

}  // namespace romp::game
