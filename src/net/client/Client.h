#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/Endpoint.h"
#include "net/Messages.h"
#include "net/PacketBuilder.h"
#include "net/client/ClientListener.h"
#include "net/client/ClientRoom.h"
#include "net/client/ClientSettings.h"

namespace romp::net {

enum class ClientState : uint8_t {
  Disconnected,
  MeasuringRegions,
  Connecting,  // transport connection and hello
  Connected,   // welcomed, neither in the lobby nor in a room
  JoiningLobby,
  InLobby,
  JoiningRoom,
  InRoom,
  LeavingRoom,
};
std::string_view ClientStateName(ClientState state);

struct RegionPing {
  std::string code;
  double roundTrip = -1;  // seconds; negative when the region did not answer
};

struct JoinRandomRequest {
  uint8_t expectedMaxPlayers = 0;
  PropertyMap expectedProperties;
  MatchingType matching = MatchingType::FillRoom;
};

// The game's side of the multiplayer service: the connection state machine, room
// operations, properties with local read-your-writes, events, objects, streams, scenes,
// and offline mode. Single-threaded; time comes in through Service().
class Client {
 public:
  // The endpoint may be null for a client that only plays offline. With pollEndpoint false
  // the owner of a shared endpoint hands events over through HandleTransportEvent.
  Client(ClientSettings settings, Endpoint* endpoint, Log& log, bool pollEndpoint = true);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  void AddListener(ClientListener* listener);
  void RemoveListener(ClientListener* listener);

  // One frame's network work: Dispatch then Flush.
  void Service(double now);
  // Reads what arrived and fires the callbacks; runs the time-outs.
  void Dispatch(double now);
  // Sends what the operations queued since the last flush.
  void Flush();
  void HandleTransportEvent(const TransportEvent& ev);
  ConnectionId Connection() const { return connection_; }

  ClientSettings& Settings() { return settings_; }
  const ClientSettings& Settings() const { return settings_; }

  // ---- connection ----
  bool Connect();
  void Disconnect();
  // Reconnects and takes back the kept seat of the last room.
  bool ReconnectAndRejoin();
  ClientState State() const;
  bool IsConnected() const;  // welcomed (or offline); also while in a room
  bool InLobby() const { return inLobby_; }
  bool InRoom() const { return room_.has_value() && !leaving_; }
  bool OfflineMode() const { return offline_; }
  // On: enters offline mode at once (disconnecting first). Off: leaves it.
  void SetOfflineMode(bool on);
  const std::string& ConnectedRegion() const { return region_; }
  const std::vector<RegionPing>& RegionPings() const { return regionPings_; }
  DisconnectCause LastDisconnectCause() const { return lastCause_; }

  // ---- lobby and matchmaking ----
  bool JoinLobby();
  bool LeaveLobby();
  const std::vector<RoomListEntry>& RoomList() const { return roomList_; }
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRoom(const std::string& name);
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options);
  bool JoinRandomRoom(const JoinRandomRequest& request);
  // Joins a matching room or creates the named one (empty: the server names it).
  bool JoinRandomOrCreateRoom(const JoinRandomRequest& request, const std::string& name,
                              const RoomOptions& options);
  bool RejoinRoom(const std::string& name);
  // stayInactive keeps the seat for the room's player time-to-live.
  bool LeaveRoom(bool stayInactive = false);

  // ---- the room ----
  const ClientRoom* Room() const { return InRoom() ? &*room_ : nullptr; }
  uint32_t LocalPlayerNumber() const { return room_ ? room_->localNumber : 0; }
  bool IsHost() const { return InRoom() && room_->host == room_->localNumber; }
  uint32_t HostNumber() const { return room_ ? room_->host : 0; }

  // Writes are visible locally at once (unless compare-and-set values are given: then they
  // land when the server confirms). Null removes a key.
  bool SetRoomProperties(const PropertyMap& values, const PropertyMap* expected = nullptr);
  bool SetPlayerProperties(uint32_t player, const PropertyMap& values,
                           const PropertyMap* expected = nullptr);
  bool SetLocalPlayerProperties(const PropertyMap& values, const PropertyMap* expected = nullptr) {
    return SetPlayerProperties(LocalPlayerNumber(), values, expected);
  }
  bool SetNickname(const std::string& nickname);
  // Host only (the server refuses others).
  bool SetRoomVisible(bool visible);
  bool SetRoomOpen(bool open);
  bool LoadScene(int32_t number);
  bool LoadScene(const std::string& name);

  // To every other member; never back to the sender.
  bool RaiseEvent(uint8_t code, const Value& payload, bool reliable);

  // ---- networked objects ----
  // Returns the view number, or 0 when it could not be created. Room objects are host only.
  uint32_t CreateObject(const std::string& templateName, Vector3 position, Quaternion rotation,
                        const Value& data = Value(), bool roomOwned = false);
  bool DestroyObject(uint32_t viewId);
  bool DestroyPlayerObjects(uint32_t player);
  bool DestroyAllObjects();  // host only
  bool SendStream(uint32_t viewId, const Value& data);

  // Counters for tests and tools.
  uint64_t BadMessages() const { return badMessages_; }
  uint64_t MessagesReceived() const { return messagesReceived_; }

 private:
  template <class M>
  bool Queue(const M& msg, Channel channel = Channel::Reliable);
  bool CanOperateOnline(const char* what) const;
  bool StartRoomOp(OpCode op);
  // Starts a room operation: offline it enters the local room at once, online it sends msg.
  template <class M>
  bool SendRoomRequest(OpCode op, const M& msg, const std::string& offlineName,
                       const RoomOptions& offlineOptions);
  bool ConnectTo(const std::string& address, const std::string& regionCode);
  void StartRegionMeasure();
  void FinishRegionMeasure();
  void OnPacket(std::span<const uint8_t> data);
  void OnMessage(const ServerMessage& msg);
  void Handle(const WelcomeMsg& m);
  void Handle(const PongMsg& m);
  void Handle(const KickMsg& m);
  void Handle(const LobbyJoinedMsg& m);
  void Handle(const LobbyLeftMsg& m);
  void Handle(const RoomListMsg& m);
  void Handle(const RoomJoinedMsg& m);
  void Handle(const OperationFailedMsg& m);
  void Handle(const RoomLeftMsg& m);
  void Handle(const ActorJoinedMsg& m);
  void Handle(const ActorLeftMsg& m);
  void Handle(const HostChangedMsg& m);
  void Handle(const PropertiesChangedMsg& m);
  void Handle(const PropertiesRefusedMsg& m);
  void Handle(const EventDataMsg& m);
  void Handle(const ObjectCreatedMsg& m);
  void Handle(const ObjectsDestroyedMsg& m);
  void Handle(const StreamDataMsg& m);
  void Handle(const SceneChangedMsg& m);
  void Handle(const RoomFlagsChangedMsg& m);
  void Handle(const NicknameChangedMsg& m);

  void Lost(DisconnectCause cause);  // the connection ended; tell the game
  void ResetSession();
  void Notify(const std::function<void(ClientListener&)>& fn);
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  void EnterOfflineRoom(const std::string& name, const RoomOptions& options);
  static void Apply(PropertyMap& target, const PropertyMap& values);
  uint32_t AllocateViewId(bool roomOwned);

  ClientSettings settings_;
  Endpoint* endpoint_;
  Log& log_;
  bool pollEndpoint_;
  std::vector<ClientListener*> listeners_;
  int dispatchDepth_ = 0;

  double now_ = 0;
  bool offline_ = false;
  enum class Link : uint8_t { None, Measuring, Connecting, Welcomed } link_ = Link::None;
  ConnectionId connection_ = 0;
  double deadline_ = 0;
  std::string region_;
  std::string pendingRegion_;
  DisconnectCause lastCause_ = DisconnectCause::None;
  DisconnectCause kickCause_ = DisconnectCause::None;

  struct Probe {
    std::string code;
    std::string address;
    ConnectionId connection = 0;
    double sentAt = -1;
    bool done = false;
  };
  std::vector<Probe> probes_;
  std::vector<RegionPing> regionPings_;

  bool inLobby_ = false;
  bool joiningLobby_ = false;
  bool lobbyBeforeRoom_ = false;
  std::vector<RoomListEntry> roomList_;
  std::optional<OpCode> pendingRoomOp_;
  std::optional<ClientRoom> room_;
  bool leaving_ = false;
  std::string lastRoomName_;
  uint64_t lastRejoinToken_ = 0;
  bool rejoinAfterConnect_ = false;
  uint32_t nextRequestId_ = 0;
  // Own writes whose echo has not come back, per (target, key).
  std::map<std::pair<uint32_t, std::string>, int> pendingWrites_;
  uint32_t nextViewIndex_[2] = {0, 0};  // room block, own block

  PacketBuilder reliable_;
  PacketBuilder unreliable_;
  std::vector<std::function<void()>> deferred_;
  uint64_t badMessages_ = 0;
  uint64_t messagesReceived_ = 0;
};

}  // namespace romp::net
