#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/Messages.h"
#include "net/client/ClientRoom.h"

namespace romp::net {

// What a client tells the game. Every callback comes from Client::Service (or Dispatch),
// never from inside an operation call, in the order the server applied things.
class ClientListener {
 public:
  virtual ~ClientListener() = default;

  virtual void OnConnected() {}
  virtual void OnDisconnected(DisconnectCause cause) {}
  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  virtual void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) {}
  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(ErrorCode code, const std::string& message) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(ErrorCode code, const std::string& message) {}
  virtual void OnJoinRandomFailed(ErrorCode code, const std::string& message) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEntered(const Player& player) {}
  // keepsSeat: the player left inactive or dropped, and its seat waits for the time-to-live.
  virtual void OnPlayerLeft(const Player& player, bool keepsSeat) {}
  virtual void OnHostChanged(uint32_t newHost) {}
  // changed holds what was written (null = removed), also when a value did not change.
  virtual void OnRoomPropertiesChanged(const PropertyMap& changed, uint32_t writer) {}
  virtual void OnPlayerPropertiesChanged(const Player& player, const PropertyMap& changed,
                                         uint32_t writer) {}
  // A property write was refused (not allowed, over a limit, or compare-and-set failed).
  virtual void OnPropertiesFailed(uint32_t target, ErrorCode code) {}
  virtual void OnEvent(uint8_t code, const Value& payload, uint32_t sender) {}
  virtual void OnObjectCreated(const ObjectInfo& object) {}
  virtual void OnObjectsDestroyed(const std::vector<uint32_t>& viewIds) {}
  virtual void OnStream(uint32_t viewId, uint32_t sender, const Value& data) {}
  virtual void OnSceneChanged(const SceneInfo& scene) {}
  // Any other refused operation (host-only ones, objects, scene loads).
  virtual void OnOperationFailed(OpCode op, ErrorCode code, const std::string& message) {}
};

}  // namespace romp::net
