#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "net/Value.h"
#include "net/sync/NetworkStream.h"

namespace romp::net {

class NetworkSession;

// Marks an object as networked: its view number is unique in the room; its owner is a player
// or the room (owner 0). Made by NetworkSession::Instantiate on the creator and by the
// session on every other client; its state streams through the observed components.
class NetworkView : public Component {
 public:
  uint32_t viewId() const { return viewId_; }
  // The owning player's number; 0 for an object owned by the room.
  uint32_t ownerNumber() const { return owner_; }
  bool isRoomObject() const { return owner_ == 0; }
  // Owned by this client: its own player's objects, and room objects while it is the host.
  bool isMine() const;
  const std::string& ownerNickname() const;
  const std::string& ownerUserId() const;
  // The room-wide number of a room-owned object (events name scene objects by it); 0 for
  // player-owned ones.
  uint32_t creationNumber() const { return isRoomObject() ? viewId_ : 0; }
  const Value& creationData() const { return data_; }
  const std::string& templateName() const { return templateName_; }

  // Components that stream state call this once (Awake is the usual place).
  void Observe(NetworkObserved* observed);
  void StopObserving(NetworkObserved* observed);
  bool HasObserved() const { return !observed_.empty(); }

  void OnDestroy() override;

  // Used by the session.
  void Bind(NetworkSession& session, uint32_t viewId, uint32_t owner, std::string templateName,
            Value data);
  void WriteStream(NetworkStream& stream);
  void ReadStream(const ValueArray& data);
  // Set when the object was destroyed because the room told us to; no destroy goes out then.
  void MarkRemoteDestroy() { remoteDestroy_ = true; }
  NetworkSession* session() const { return session_; }

 private:
  NetworkSession* session_ = nullptr;
  uint32_t viewId_ = 0;
  uint32_t owner_ = 0;
  std::string templateName_;
  Value data_;
  std::vector<NetworkObserved*> observed_;
  bool remoteDestroy_ = false;
};

}  // namespace romp::net
