#pragma once

#include "game/core/NetworkListener.h"

namespace romp::game {

// The lobby test's room buttons: make or join the room "123" (visible, up to 8 players); once
// in it, the room goes to the hub together. Room list updates are written to the log.
class LobbyManager : public NetworkListener<> {
 public:
  static constexpr const char* kRoomName = "123";
  static constexpr uint8_t kMaxPlayers = 8;

  void CreateRoom();
  void JoinRoom();

  void OnJoinedRoom() override;
  void OnRoomListUpdate(const std::vector<net::RoomListEntry>& rooms) override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
