#pragma once

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp::game {

// Takes the network test scene into its room: connects if need be, joins (or makes) the room
// "Network Test", then switches on the objects that create templates over the network, which
// only works inside a room.
class NetworkTestRoom : public NetworkListener<> {
 public:
  static constexpr const char* kRoomName = "Network Test";
  ObjectRef<GameObject> spawners;  // inactive until the room is joined

  void Start() override;
  void OnConnected() override;
  void OnJoinedLobby() override;
  void OnJoinedRoom() override;

 private:
  void JoinRoom();
};

}  // namespace romp::game
