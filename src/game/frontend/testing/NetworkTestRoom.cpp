/*
 * Walks the client through connecting and joining until the spawners can be switched on. Start
 * enters this chain at the step that fits the client's present state, and the callbacks carry it
 * on.
 */
#include "game/frontend/testing/NetworkTestRoom.h"

#include "engine/App.h"
#include "game/online/MasterManager.h"

namespace romp::game {

void NetworkTestRoom::Start() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("NetworkTestRoom: the app has no network session");
    return;
  }
  net::Client& client = session->client();
  if (client.InRoom()) {
    OnJoinedRoom();
  } else if (client.IsConnected()) {
    JoinRoom();
  } else {
    MasterManager::PrepareConnection(app(), client.Settings());
    client.Connect();
  }
}

void NetworkTestRoom::OnConnected() { JoinRoom(); }
void NetworkTestRoom::OnJoinedLobby() { JoinRoom(); }

void NetworkTestRoom::JoinRoom() {
  auto* session = net::NetworkSession::Of(app());
  // Both OnConnected and OnJoinedLobby lead here, so a later call may find the client already in
  // the room.
  if (!session || session->client().InRoom()) return;
  net::RoomOptions options;
  options.maxPlayers = 8;
  session->client().JoinOrCreateRoom(kRoomName, options);
}

void NetworkTestRoom::OnJoinedRoom() {
  if (GameObject* o = spawners.Get()) o->SetActive(true);
}

}  // namespace romp::game
