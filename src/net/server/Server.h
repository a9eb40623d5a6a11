#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "net/Endpoint.h"
#include "net/Messages.h"
#include "net/server/RoomDirectory.h"
#include "net/server/ServerSettings.h"
#include "net/server/ServerStats.h"
#include "net/server/Session.h"

namespace romp::net {

// The clients of one game version: its rooms and who is watching the room list.
struct Lobby {
  std::string gameVersion;
  std::unique_ptr<RoomDirectory> rooms;
  std::vector<Session*> watchers;
  bool listDirty = true;
  double lastListSent = -1e9;
  std::vector<uint8_t> encodedList;  // the list message, encoded once for every watcher
};

// The room server: one event loop owns every room. Service() reads what arrived, applies
// it in arrival order, runs the timers and sends each peer its batch.
class Server {
 public:
  Server(ServerSettings settings, Endpoint& endpoint, Log& log);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // One loop pass: Receive, then SendDue at the same time.
  // waitMs: how long a real transport may wait for the first packet when nothing is there.
  void Service(double now, int waitMs = 0);
  // The two halves of a pass. A real loop gives SendDue the time after reading: a batch
  // that fell due while a long read ran then leaves in this pass, not the next one.
  void Receive(double now, int waitMs = 0);
  void SendDue(double now);
  // Tells every client the server is going away and closes the connections.
  void Shutdown();

  const ServerStats& Stats() const { return stats_; }
  size_t ConnectionCount() const { return sessions_.size(); }
  size_t RoomCount() const;
  // For tests and tools: a room of the given game version, or null.
  const Room* FindRoom(std::string_view gameVersion, std::string_view name) const;
  const ServerSettings& Settings() const { return settings_; }
  // Changes batchHoldSeconds while running (a loop that adapts it to its load).
  void SetBatchHold(double seconds) { settings_.batchHoldSeconds = seconds; }
  // A batch is due and waits for a pass (the last pass hit its cap): run the next one now.
  bool HasDueBatches() const;

 private:
  void OnTransport(const TransportEvent& ev);
  void OnPacket(Session& s, Channel channel, std::span<const uint8_t> data);
  void OnMessage(Session& s, ClientMessage& msg);  // may take parts of msg over

  void Handle(Session& s, const HelloMsg& m);
  void Handle(Session& s, const PingMsg& m);
  void Handle(Session& s, const JoinLobbyMsg& m);
  void Handle(Session& s, const LeaveLobbyMsg& m);
  void Handle(Session& s, const CreateRoomMsg& m);
  void Handle(Session& s, const JoinRoomMsg& m);
  void Handle(Session& s, const JoinRandomMsg& m);
  void Handle(Session& s, const LeaveRoomMsg& m);
  void Handle(Session& s, const SetPropertiesMsg& m);
  void Handle(Session& s, RaiseEventMsg& m);  // takes the payload over
  void Handle(Session& s, const CreateObjectMsg& m);
  void Handle(Session& s, const DestroyObjectMsg& m);
  void Handle(Session& s, const DestroyPlayerObjectsMsg& m);
  void Handle(Session& s, const DestroyAllObjectsMsg& m);
  void Handle(Session& s, const StreamMsg& m);
  void Handle(Session& s, const LoadSceneMsg& m);
  void Handle(Session& s, const SetRoomFlagsMsg& m);
  void Handle(Session& s, const SetNicknameMsg& m);

  // Room life.
  void CreateAndJoin(Session& s, std::string name, const RoomOptions& options, OpCode op);
  void JoinExisting(Session& s, Room& room, bool created);
  void Rejoin(Session& s, Room& room, uint64_t token);
  void Depart(Room& room, uint32_t number, bool keepSeat);
  void RemoveSeat(Room& room, uint32_t number);
  void ReassignHostIfNeeded(Room& room);
  void DestroyObjects(Room& room, const std::vector<uint32_t>& viewIds, uint32_t except);
  void DeleteRoomIfEmpty(Room& room);
  RoomJoinedMsg Snapshot(Room& room, const Actor& self, bool created, bool rejoined);
  ActorInfo Info(const Room& room, const Actor& actor) const;
  bool ValidOptions(RoomOptions& options, std::string* why) const;

  // Sessions.
  Session* Find(ConnectionId connection);
  void Kick(Session& s, DisconnectCause cause, std::string detail);
  void DropSession(Session& s, bool keepSeat);
  void Refuse(Session& s, OpCode op, ErrorCode code, std::string message, uint32_t subject = 0);
  void CountBad(Session& s, const char* why);
  void EnterLobby(Session& s);
  void ExitLobby(Session& s);
  Lobby& LobbyFor(const std::string& gameVersion);

  // Output. A message is encoded once and framed into each receiver's batch.
  template <class M>
  void Send(Session& s, const M& msg, Channel channel = Channel::Reliable);
  template <class M>
  void SendToRoom(Room& room, const M& msg, uint32_t exceptNumber,
                  Channel channel = Channel::Reliable);
  void AppendEncoded(Session& s, Channel channel, std::span<const uint8_t> encoded);
  // To every active member but exceptNumber (0: to all); how many it went to.
  uint32_t AppendToMembers(const Room& room, uint32_t exceptNumber, Channel channel,
                           std::span<const uint8_t> encoded);
  void FlushSession(Session& s);
  // Hands the transport every batch that has waited its hold (all of them with force).
  void FlushDue(bool force);
  bool HeldLongEnough(const Session& s) const;

  // Timers.
  void Housekeeping();
  void SendRoomLists();

  ServerSettings settings_;
  Endpoint& endpoint_;
  Log& log_;
  double now_ = 0;
  double nextHousekeeping_ = 0;
  double nextHelloCheck_ = 0;
  std::mt19937_64 rng_;
  uint32_t nextSessionId_ = 0;
  uint64_t nextRoomSerial_ = 0;
  Channel arrivalChannel_ = Channel::Reliable;

  std::unordered_map<ConnectionId, std::unique_ptr<Session>> sessions_;
  // Every received packet looks its session up: a direct-mapped cache in front of the map
  // spares the hash buckets' cache misses. Transports number connections densely (a slot or
  // a counter in the low bits), so thousands of sessions rarely share an entry.
  struct CachedSession {
    ConnectionId connection = 0;
    Session* session = nullptr;
  };
  std::array<CachedSession, 4096> sessionCache_{};
  CachedSession& CacheEntry(ConnectionId c) { return sessionCache_[c % sessionCache_.size()]; }
  std::map<std::string, std::unique_ptr<Lobby>, std::less<>> lobbies_;
  // Sessions closed in a pass stay in closedSessions_ until after its flush, so these
  // pointers stay good; the pass then takes them out of the queue. Oldest batch first.
  std::deque<Session*> flushQueue_;
  std::vector<std::unique_ptr<Session>> closedSessions_;
  std::vector<uint8_t> scratch_;
  ServerStats stats_;
};

}  // namespace romp::net
