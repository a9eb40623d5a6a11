/*
 * Sends requests for one fixed room and reacts to the answers. CreateRoom and JoinRoom only start
 * the request; the move to the hub waits for OnJoinedRoom. Without a network session the buttons
 * do nothing.
 */
#include "game/frontend/testing/LobbyManager.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"

namespace romp::game {

const OperationTable* LobbyManager::Operations() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const OperationTable table{
      OperationTable::Op("CreateRoom", &LobbyManager::CreateRoom),
      OperationTable::Op("JoinRoom", &LobbyManager::JoinRoom),
  };
  return &table;
}

void LobbyManager::CreateRoom() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) return;
  net::RoomOptions options;
  options.visible = true;
  options.maxPlayers = kMaxPlayers;
  session->client().CreateRoom(kRoomName, options);
}

void LobbyManager::JoinRoom() {
  if (auto* session = net::NetworkSession::Of(app())) session->client().JoinRoom(kRoomName);
}

void LobbyManager::OnJoinedRoom() {
  auto* session = net::NetworkSession::Of(app());
  // The host takes the room to the hub; the others follow the host's scene by themselves.
  if (session && session->client().IsHost()) session->LoadScene(std::string(Scenes::kHubName));
}

// The list is only logged; neither button consults it.
void LobbyManager::OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) {
  app().log().Info("test");
  for (const net::RoomListEntry& room : rooms) app().log().Info(room.name);
}

}  // namespace romp::game
