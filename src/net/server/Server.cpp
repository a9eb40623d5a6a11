/*
 * Runs the authoritative side of the multiplayer protocol on one thread. Receive turns transport
 * events into sessions and decoded messages, and each message goes to the Handle overload for its
 * type, which checks it, changes the room and queues replies. Output gathers in two batches per
 * session, and SendDue sends those that have been held long enough after housekeeping and lobby
 * lists. Sessions belong to a lobby chosen by game version, and rooms refer to them through their
 * seats. A closed session is kept until the flush queue no longer points at it, so code further up
 * the stack can still read its closed flag.
 */
#include "net/server/Server.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>

#include "net/MessageCodec.h"
#include "net/PacketReader.h"
#include "net/Prefetch.h"
#include "net/server/MemoryRoomDirectory.h"

namespace romp::net {

namespace {
constexpr double kHousekeepingSeconds = 0.05;

// Pads to sixteen digits, so 255 becomes 00000000000000ff; with the terminating zero that fits the
// buffer.
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}
}  // namespace

Server::Server(ServerSettings settings, Endpoint& endpoint, Log& log)
    : settings_(std::move(settings)), endpoint_(endpoint), log_(log) {
  uint64_t seed = settings_.seed;
  // Seed 0 asks for a random one, put together from two draws. Any other seed makes the generated
  // room names and rejoin tokens repeatable from run to run.
  if (seed == 0)
    seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  rng_.seed(seed);
}

Server::~Server() = default;

// Counts over the lobbies of all game versions, because maxRooms limits the server as a whole.
size_t Server::RoomCount() const {
  size_t n = 0;
  for (const auto& [version, lobby] : lobbies_) n += lobby->rooms->Count();
  return n;
}

const Room* Server::FindRoom(std::string_view gameVersion, std::string_view name) const {
  auto it = lobbies_.find(gameVersion);
  if (it == lobbies_.end()) return nullptr;
  return it->second->rooms->Find(name);
}

// Finds or creates the lobby for a game version, which is what keeps clients of different versions
// apart. Lobbies are held by pointer, so the address stored in Session::lobby stays the same when
// the map grows.
Lobby& Server::LobbyFor(const std::string& gameVersion) {
  auto it = lobbies_.find(gameVersion);
  if (it != lobbies_.end()) return *it->second;
  auto lobby = std::make_unique<Lobby>();
  lobby->gameVersion = gameVersion;
  lobby->rooms = std::make_unique<MemoryRoomDirectory>();
  Lobby& ref = *lobby;
  lobbies_.emplace(gameVersion, std::move(lobby));
  return ref;
}

Session* Server::Find(ConnectionId connection) {
  CachedSession& cached = CacheEntry(connection);
  // The slot may hold another connection's session, so the id has to match before the cached
  // pointer is used. DropSession clears the slot, otherwise a closed session could be found here.
  if (cached.connection == connection && cached.session) return cached.session;
  auto it = sessions_.find(connection);
  if (it == sessions_.end()) return nullptr;
  cached = {connection, it->second.get()};
  return cached.session;
}

// ---- loop ----

void Server::Service(double now, int waitMs) {
  Receive(now, waitMs);
  SendDue(now);
}

void Server::Receive(double now, int waitMs) {
  now_ = now;
  endpoint_.Poll([this](const TransportEvent& ev) { OnTransport(ev); }, waitMs);
}

void Server::SendDue(double now) {
  // Time may have been moved on by Receive already; taking the larger value keeps an older
  // argument from turning the clock back between the two halves of a pass.
  now_ = std::max(now_, now);
  if (now_ >= nextHousekeeping_) {
    nextHousekeeping_ = now_ + kHousekeepingSeconds;
    Housekeeping();
  }
  // Lists go before the flush, so a batch that is already due carries them in this same pass.
  SendRoomLists();
  FlushDue(false);
  if (!closedSessions_.empty()) {
    // The queue holds plain pointers, so closed sessions are taken out of it before the next line
    // frees them.
    std::erase_if(flushQueue_, [](const Session* s) { return s->closed; });
    closedSessions_.clear();
  }
}

void Server::Shutdown() {
  // Kick erases from sessions_, so the pointers are collected first instead of kicking inside the
  // walk.
  std::vector<Session*> all;
  for (auto& [conn, s] : sessions_) all.push_back(s.get());
  for (Session* s : all) Kick(*s, DisconnectCause::ServerShutdown, "server shutting down");
  FlushDue(true);  // empties the queue
  closedSessions_.clear();
}

void Server::OnTransport(const TransportEvent& ev) {
  switch (ev.type) {
    case TransportEventType::Connected: {
      auto s = std::make_unique<Session>();
      s->connection = ev.connection;
      s->id = ++nextSessionId_;
      s->connectedAt = now_;
      s->offenceWindowStart = now_;
      s->rate =
          TokenBucket(settings_.limits.messagesPerSecond, settings_.limits.messageBurst, now_);
      Session& ref = *s;
      sessions_[ev.connection] = std::move(s);
      CacheEntry(ev.connection) = {};  // whatever it held for this id is gone
      ++stats_.connectionsAccepted;
      // The new session is already counted: with a limit of 100, the 101st connection is the one
      // turned away. It has to be in sessions_ by now, as Kick sends through it and then removes
      // it.
      if (sessions_.size() > settings_.limits.maxConnections)
        Kick(ref, DisconnectCause::ServerFull, "too many connections");
      break;
    }
    case TransportEventType::Disconnected:
      // A lost connection asks to keep the seat so the player can rejoin, while a kick gives it
      // up. After a kick the session is no longer in sessions_, so a later disconnect event for it
      // finds nothing.
      if (Session* s = Find(ev.connection)) DropSession(*s, true);
      break;
    case TransportEventType::Received:
      if (Session* s = Find(ev.connection)) OnPacket(*s, ev.channel, ev.data);
      break;
  }
}

// Splits a packet into messages and handles them in order, charging each to the session's rate
// budget before decoding it. Oversized packets, unreadable messages and broken framing go to
// CountBad, which closes the session once there are too many.
void Server::OnPacket(Session& s, Channel channel, std::span<const uint8_t> data) {
  ++stats_.packetsIn;
  stats_.bytesIn += data.size();
  if (data.size() > settings_.limits.maxPacketBytes) {
    ++stats_.droppedPackets;
    CountBad(s, "packet too large");
    return;
  }
  arrivalChannel_ = channel;
  PacketReader reader(data, settings_.wire.maxClientMessageBytes);
  std::span<const uint8_t> frame;
  ClientMessage msg;
  // Handling a message can close the session; the rest of the packet is then left unread. Reading
  // s here is still valid, as closedSessions_ holds it until a later SendDue.
  while (!s.closed && reader.Next(frame)) {
    ++stats_.messagesIn;
    if (!s.rate.Take(now_)) {
      ++stats_.rateDropped;
      // The window starts over on the first offence after it has run out, not on a timer, and both
      // offence counters restart together.
      if (now_ - s.offenceWindowStart > settings_.limits.offenceWindowSeconds) {
        s.offenceWindowStart = now_;
        s.rateDropsInWindow = 0;
        s.badInWindow = 0;
      }
      // The count must pass the limit: with rateKickDrops at 50, the 51st dropped message within a
      // window closes the session.
      if (++s.rateDropsInWindow > settings_.limits.rateKickDrops)
        Kick(s, DisconnectCause::RateLimited, "message rate over the limit");
      continue;
    }
    const char* why = nullptr;
    if (!DecodeClientMessage(frame, settings_.wire, msg, &why)) {
      if (!s.welcomed) {
        // The first thing a client sends must be a readable hello.
        ++stats_.badMessages;
        Kick(s, DisconnectCause::BadHello, why ? why : "malformed hello");
        return;
      }
      CountBad(s, why ? why : "malformed");
      continue;
    }
    OnMessage(s, msg);
  }
  // A session closed during the loop is not charged again for what followed in its packet.
  if (reader.Broken() && !s.closed) {
    ++stats_.droppedPackets;
    CountBad(s, "broken framing");
  }
}

// Records one offence and kicks when the window's count passes the limit. The session may
// therefore be closed on return, so callers return or test closed before going on.
void Server::CountBad(Session& s, const char* why) {
  ++stats_.badMessages;
  if (now_ - s.offenceWindowStart > settings_.limits.offenceWindowSeconds) {
    s.offenceWindowStart = now_;
    s.rateDropsInWindow = 0;
    s.badInWindow = 0;
  }
  log_.Debug(std::string("net: dropped a message from session ") + std::to_string(s.id) + ": " +
             why);
  if (++s.badInWindow > settings_.limits.badMessageKick)
    Kick(s, DisconnectCause::MalformedTraffic, "too many malformed messages");
}

void Server::OnMessage(Session& s, ClientMessage& msg) {
  // A ping may come before the hello, but it does not set welcomed, so it does not stop the hello
  // time-out.
  if (!s.welcomed && !std::holds_alternative<HelloMsg>(msg) &&
      !std::holds_alternative<PingMsg>(msg)) {
    ++stats_.badMessages;
    Kick(s, DisconnectCause::BadHello, "a hello must come first");
    return;
  }
  std::visit([&](auto& m) { Handle(s, m); }, msg);
}

// ---- output ----

void Server::AppendEncoded(Session& s, Channel channel, std::span<const uint8_t> encoded) {
  if (s.closed) return;
  PacketBuilder& b = channel == Channel::Reliable ? s.reliable : s.unreliable;
  uint32_t cap = channel == Channel::Reliable ? settings_.limits.reliableBatchBytes
                                              : settings_.limits.unreliableBatchBytes;
  // With a cap of 1200 and 1000 bytes waiting, a 195-byte message still fits, while one of 196
  // makes 1201 and sends the waiting bytes first. An empty batch takes a message of any size. Such
  // an early flush leaves queuedForFlush and queuedAt alone, so the session keeps its place in the
  // queue.
  if (!b.Empty() && b.Size() + encoded.size() + 5 > cap) FlushSession(s);
  b.AddEncoded(encoded);
  ++stats_.messagesOut;
  if (!s.queuedForFlush) {
    s.queuedForFlush = true;
    s.queuedAt = now_;
    flushQueue_.push_back(&s);
  }
}

template <class M>
void Server::Send(Session& s, const M& msg, Channel channel) {
  scratch_.clear();
  const char* why = nullptr;
  bool ok = EncodeMessage(msg, scratch_, settings_.wire, &why);
  assert(ok && "the server only sends messages it built within the limits");
  if (!ok) {
    log_.Error(std::string("net: could not encode a message: ") + (why ? why : "?"));
    return;
  }
  AppendEncoded(s, channel, scratch_);
}

template <class M>
void Server::SendToRoom(Room& room, const M& msg, uint32_t exceptNumber, Channel channel) {
  scratch_.clear();
  const char* why = nullptr;
  if (!EncodeMessage(msg, scratch_, settings_.wire, &why)) {
    log_.Error(std::string("net: could not encode a message: ") + (why ? why : "?"));
    return;
  }
  AppendToMembers(room, exceptNumber, channel, scratch_);
}

// Queues the bytes for every active member but one and returns how many got them, which the relay
// counters add up. Seats must not change during the walk, as Present() is a view of the room's own
// array.
uint32_t Server::AppendToMembers(const Room& room, uint32_t exceptNumber, Channel channel,
                                 std::span<const uint8_t> encoded) {
  // Ask for every receiver's session first: a room's few misses then overlap.
  for (const Room::Member& m : room.Present())
    if (m.number != exceptNumber) PrefetchLines(m.session);
  uint32_t appended = 0;
  for (const Room::Member& m : room.Present()) {
    if (m.number == exceptNumber) continue;
    AppendEncoded(*m.session, channel, encoded);
    ++appended;
  }
  return appended;
}

// Hands both batches to the endpoint, the reliable one first. It does not take the session out of
// the flush queue; that is up to FlushDue.
void Server::FlushSession(Session& s) {
  for (PacketBuilder* b : {&s.reliable, &s.unreliable}) {
    if (b->Empty()) continue;
    Channel channel = b == &s.reliable ? Channel::Reliable : Channel::Unreliable;
    endpoint_.Send(s.connection, channel, b->Data());
    ++stats_.packetsOut;
    stats_.bytesOut += b->Size();
    // An idle peer should not keep a burst's worth of memory.
    if (b->Capacity() > 4 * settings_.limits.unreliableBatchBytes) {
      b->Release();
    } else {
      b->Clear();
    }
  }
}

// The hold runs from the first message queued, not the latest: queued at 10.000 with a hold of
// 0.004, a batch is due from 10.004 on, however much was added since.
bool Server::HeldLongEnough(const Session& s) const {
  return s.queuedAt <= now_ - settings_.batchHoldSeconds;
}

bool Server::HasDueBatches() const {
  for (const Session* s : flushQueue_)
    if (!s->closed) return HeldLongEnough(*s);
  return false;
}

// Sends batches from the front of the queue until one is not due yet or the pass limit is reached.
// With force, both limits are ignored and the queue is emptied.
void Server::FlushDue(bool force) {
  uint32_t flushed = 0;
  // Sessions eight ahead, and the batches of those four ahead, are asked for early.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < std::min(kAhead, flushQueue_.size()); ++i) PrefetchLines(flushQueue_[i]);
  while (!flushQueue_.empty()) {
    if (flushQueue_.size() > kAhead) PrefetchLines(flushQueue_[kAhead]);
    if (flushQueue_.size() > kAhead / 2) {
      // This may be a closed session, but its memory is still there: closed sessions are freed
      // only after the queue has been cleared of them.
      const Session* soon = flushQueue_[kAhead / 2];
      soon->reliable.Prefetch();
      endpoint_.Prefetch(soon->connection);
    }
    Session* s = flushQueue_.front();
    // Kicked or gone: it was flushed then, or not at all.
    if (!s->closed) {
      if (!force && !HeldLongEnough(*s)) break;  // the rest were queued later still
      // Sessions over the limit stay at the front and go first on the next pass.
      if (!force && flushed == settings_.limits.maxFlushesPerPass) break;
      // Cleared as the session leaves the queue; if it stayed set, later messages would never
      // queue the session again.
      s->queuedForFlush = false;
      FlushSession(*s);
      ++flushed;
    }
    flushQueue_.pop_front();
  }
  endpoint_.Flush();
}

// ---- sessions ----

void Server::Kick(Session& s, DisconnectCause cause, std::string detail) {
  if (s.closed) return;
  ++stats_.kicked;
  log_.Info("net: closing session " + std::to_string(s.id) + " (" +
            std::string(DisconnectCauseName(cause)) + "): " + detail);
  KickMsg kick;
  kick.cause = cause;
  kick.detail = std::move(detail);
  Send(s, kick);
  // The farewell has to go out now: FlushDue skips closed sessions, and the connection is cut on
  // the next line.
  FlushSession(s);
  endpoint_.Disconnect(s.connection);
  DropSession(s, false);
}

// Detaches a session from its lobby, room and connection map. With keepSeat the room may hold the
// seat for a rejoin, if its time-to-live allows.
void Server::DropSession(Session& s, bool keepSeat) {
  if (s.closed) return;
  ExitLobby(s);
  if (s.room) {
    Room& room = *s.room;
    Actor* a = room.FindActor(s.actor);
    // Depart reads the lobby through the seat's session and may free the room, so it runs while
    // the session is still attached, and the room is not touched afterwards.
    if (a && a->session == &s) Depart(room, s.actor, keepSeat);
    s.room = nullptr;
  }
  s.closed = true;
  if (CacheEntry(s.connection).session == &s) CacheEntry(s.connection) = {};
  auto it = sessions_.find(s.connection);
  if (it != sessions_.end()) {
    // Moved rather than destroyed, because the flush queue and callers up the stack may still
    // point at it.
    closedSessions_.push_back(std::move(it->second));
    sessions_.erase(it);
  }
}

// Tells the client that an operation failed. For object operations subject carries the view
// number, so the client can tell which object was meant.
void Server::Refuse(Session& s, OpCode op, ErrorCode code, std::string message, uint32_t subject) {
  ++stats_.refused;
  OperationFailedMsg f;
  f.op = op;
  f.code = code;
  f.subject = subject;
  f.message = std::move(message);
  Send(s, f);
}

void Server::EnterLobby(Session& s) {
  if (s.inLobby || !s.lobby) return;
  s.inLobby = true;
  s.lobby->watchers.push_back(&s);
}

// SendRoomLists follows the watcher pointers, so a session must leave the list before it is freed;
// DropSession sees to that.
void Server::ExitLobby(Session& s) {
  if (!s.inLobby) return;
  s.inLobby = false;
  auto& w = s.lobby->watchers;
  w.erase(std::remove(w.begin(), w.end(), &s), w.end());
}

// ---- handlers: connection and lobby ----

void Server::Handle(Session& s, const HelloMsg& m) {
  // A repeated hello is an offence but changes nothing, so the user id and lobby stay fixed for
  // the whole session.
  if (s.welcomed) {
    CountBad(s, "second hello");
    return;
  }
  if (m.protocolVersion != kProtocolVersion) {
    Kick(s, DisconnectCause::ProtocolMismatch,
         "protocol " + std::to_string(m.protocolVersion) + ", server speaks " +
             std::to_string(kProtocolVersion));
    return;
  }
  if (m.userId.empty() || m.gameVersion.empty()) {
    Kick(s, DisconnectCause::BadHello, "a hello needs a user id and a game version");
    return;
  }
  // A server without a configured version accepts any, and LobbyFor then gives each version its
  // own lobby.
  if (!settings_.gameVersion.empty() && m.gameVersion != settings_.gameVersion) {
    Kick(s, DisconnectCause::VersionMismatch,
         "game version " + m.gameVersion + ", server serves " + settings_.gameVersion);
    return;
  }
  s.welcomed = true;
  s.userId = m.userId;
  s.nickname = m.nickname;
  s.lobby = &LobbyFor(m.gameVersion);
  WelcomeMsg w;
  w.sessionId = s.id;
  Send(s, w);
}

void Server::Handle(Session& s, const PingMsg& m) {
  PongMsg p;
  p.sequence = m.sequence;
  // Returned as sent, so the client can measure the round trip on its own clock alone.
  p.clientTime = m.clientTime;
  Send(s, p);
}

void Server::Handle(Session& s, const JoinLobbyMsg&) {
  if (s.room) {
    Refuse(s, OpCode::JoinLobby, ErrorCode::AlreadyInRoom, "leave the room first");
    return;
  }
  // A repeated join is confirmed again but brings no second list.
  bool was = s.inLobby;
  EnterLobby(s);
  Send(s, LobbyJoinedMsg{});
  if (was) return;
  // A newcomer gets the list at once; the others get it on the next throttled pass.
  Lobby& lobby = *s.lobby;
  if (lobby.listDirty || lobby.encodedList.empty()) {
    lobby.listDirty = true;
    // Puts the last sending far in the past to get by the throttle. The newcomer is already a
    // watcher, so SendRoomLists reaches it, together with the lobby's other watchers.
    lobby.lastListSent = -1e9;
    SendRoomLists();
  } else {
    AppendEncoded(s, Channel::Reliable, lobby.encodedList);
  }
}

void Server::Handle(Session& s, const LeaveLobbyMsg&) {
  if (!s.inLobby) return;
  ExitLobby(s);
  Send(s, LobbyLeftMsg{});
}

// Sends each changed lobby list, encoded once for all its watchers. A lobby that is throttled or
// has no watchers stays dirty, so several changes within one interval end up in a single list.
void Server::SendRoomLists() {
  for (auto& [version, lobbyPtr] : lobbies_) {
    Lobby& lobby = *lobbyPtr;
    if (!lobby.listDirty || lobby.watchers.empty()) continue;
    if (now_ - lobby.lastListSent < settings_.limits.lobbyListIntervalSeconds) continue;
    RoomListMsg list;
    lobby.rooms->ForEach([&](Room& room) {
      // Closed and full rooms are listed too; only hidden ones are left out. When there are more
      // rooms than entries allowed, the oldest are the ones shown.
      if (room.Options().visible && list.rooms.size() < settings_.wire.maxRoomListEntries)
        list.rooms.push_back(room.ListEntry());
    });
    lobby.encodedList.clear();
    if (!EncodeMessage(list, lobby.encodedList, settings_.wire)) {
      log_.Error("net: the room list does not fit in one message");
      continue;
    }
    lobby.listDirty = false;
    lobby.lastListSent = now_;
    for (Session* w : lobby.watchers) AppendEncoded(*w, Channel::Reliable, lobby.encodedList);
  }
}

// ---- handlers: rooms ----

bool Server::ValidOptions(RoomOptions& o, std::string* why) const {
  const ServerLimits& l = settings_.limits;
  if (o.maxPlayers == 0) o.maxPlayers = l.maxPlayersPerRoom;
  if (o.maxPlayers > l.maxPlayersPerRoom) {
    *why = "at most " + std::to_string(l.maxPlayersPerRoom) + " players per room";
    return false;
  }
  o.playerTtlMs = std::min(o.playerTtlMs, l.maxPlayerTtlMs);
  if (o.initialProperties.size() > l.maxRoomProperties) {
    *why = "too many room properties";
    return false;
  }
  for (auto it = o.initialProperties.begin(); it != o.initialProperties.end();) {
    if (MeasureValueBytes(it->second) > l.maxPropertyValueBytes) {
      *why = "room property " + it->first + " too large";
      return false;
    }
    // Null means no value, so such entries are dropped rather than stored. They did count towards
    // the limit above.
    it = it->second.IsNull() ? o.initialProperties.erase(it) : std::next(it);
  }
  return true;
}

// Creates a room and seats the session in it, making up a free name when none is given. The op is
// the request the client made, so a refusal is reported against that and not always against
// CreateRoom.
void Server::CreateAndJoin(Session& s, std::string name, const RoomOptions& requested, OpCode op) {
  Lobby& lobby = *s.lobby;
  if (name.empty()) {
    do {
      name = "room-" + Hex(rng_());
    } while (lobby.rooms->Find(name));
  }
  if (lobby.rooms->Find(name)) {
    Refuse(s, op, ErrorCode::RoomExists, "a room named " + name + " exists");
    return;
  }
  if (RoomCount() >= settings_.limits.maxRooms) {
    Refuse(s, op, ErrorCode::ServerRoomLimit, "the server has no room for more rooms");
    return;
  }
  RoomOptions options = requested;
  std::string why;
  if (!ValidOptions(options, &why)) {
    Refuse(s, op, ErrorCode::InvalidArgument, why);
    return;
  }
  auto room = std::make_unique<Room>(name, ++nextRoomSerial_, options);
  // The initial values move into the live properties and are cleared from the options; otherwise
  // each snapshot would carry them a second time, out of date after the first change.
  room->Properties() = std::move(room->Options().initialProperties);
  room->Options().initialProperties.clear();
  Room* r = lobby.rooms->Add(std::move(room));
  ++stats_.roomsCreated;
  lobby.listDirty = true;
  JoinExisting(s, *r, true);
}

// Seats a session under a new number. Callers have already checked that the room is open and has a
// free seat and that the user holds none.
void Server::JoinExisting(Session& s, Room& room, bool created) {
  if (room.PeekNextNumber() > kMaxPlayerNumber) {
    Refuse(s, created ? OpCode::CreateRoom : OpCode::JoinRoom, ErrorCode::RoomFull,
           "the room has used up its player numbers");
    return;
  }
  uint32_t number = room.TakeNextNumber();
  Actor& a = room.AddSeat(number, &s);
  a.userId = s.userId;
  a.nickname = s.nickname;
  do {
    // Zero in a join request means a plain join, so a token must never be zero.
    a.rejoinToken = rng_();
  } while (a.rejoinToken == 0);
  ExitLobby(s);
  s.room = &room;
  s.actor = number;
  // There is no host in a new room, or in one where only kept seats remain; the newcomer then
  // takes over.
  if (room.Host() == 0) room.SetHost(number);
  // Sent after the seat and host are set, so the snapshot includes the newcomer itself. The others
  // learn of it from the separate message, which leaves the newcomer out.
  Send(s, Snapshot(room, a, created, false));
  ActorJoinedMsg joined;
  joined.actor = Info(room, a);
  SendToRoom(room, joined, number);
  s.lobby->listDirty = true;
}

// Gives a kept seat back to its user, with its number, properties and objects. The token and the
// user id must both match. Neither the open flag nor a full room stands in the way, since the seat
// already counts.
void Server::Rejoin(Session& s, Room& room, uint64_t token) {
  Actor* seat = nullptr;
  for (const auto& [number, actor] : room.Actors())
    if (actor.rejoinToken == token && actor.userId == s.userId) seat = room.FindActor(number);
  if (!seat) {
    Refuse(s, OpCode::JoinRoom, ErrorCode::SeatNotFound, "no kept seat for this user");
    return;
  }
  if (seat->session == &s) {
    Refuse(s, OpCode::JoinRoom, ErrorCode::AlreadyInRoom, "already in the room");
    return;
  }
  bool wasActive = seat->Active();
  if (Session* old = seat->session) {
    // A quick reconnect: the old connection has not timed out yet. The seat moves over.
    old->room = nullptr;
    room.SetSession(*seat, nullptr);
    Kick(*old, DisconnectCause::ReplacedBySameSeat, "the seat was taken back by a new connection");
  }
  ExitLobby(s);
  room.SetSession(*seat, &s);
  seat->nickname = s.nickname;
  s.room = &room;
  s.actor = seat->number;
  uint32_t hostBefore = room.Host();
  if (room.Host() == 0) room.SetHost(seat->number);
  Send(s, Snapshot(room, *seat, false, true));
  // If the seat only moved between connections, the others never saw it leave, so they are told of
  // no return.
  if (!wasActive) {
    ActorJoinedMsg joined;
    joined.actor = Info(room, *seat);
    joined.rejoined = true;
    SendToRoom(room, joined, seat->number);
  }
  if (room.Host() != hostBefore) SendToRoom(room, HostChangedMsg{room.Host()}, seat->number);
  s.lobby->listDirty = true;
}

ActorInfo Server::Info(const Room& room, const Actor& a) const {
  ActorInfo info;
  info.number = a.number;
  info.nickname = a.nickname;
  if (room.Options().publishUserIds) info.userId = a.userId;
  info.active = a.Active();
  info.properties = a.properties;
  return info;
}

RoomJoinedMsg Server::Snapshot(Room& room, const Actor& self, bool created, bool rejoined) {
  RoomJoinedMsg m;
  m.created = created;
  m.rejoined = rejoined;
  m.name = room.Name();
  m.options = room.Options();
  m.properties = room.Properties();
  m.localPlayer = self.number;
  m.host = room.Host();
  for (const auto& [number, actor] : room.Actors()) {
    ActorInfo info = Info(room, actor);
    // A player gets its own user id even when the room does not publish them.
    if (number == self.number) info.userId = actor.userId;
    m.players.push_back(std::move(info));
  }
  m.scene = room.Scene();
  for (const auto& [id, obj] : room.Objects()) m.objects.push_back(obj);
  // The token goes only into the snapshot for its own seat; Info leaves it out of what other
  // members see.
  m.rejoinToken = self.rejoinToken;
  return m;
}

void Server::Handle(Session& s, const CreateRoomMsg& m) {
  if (s.room) {
    Refuse(s, OpCode::CreateRoom, ErrorCode::AlreadyInRoom, "leave the room first");
    return;
  }
  CreateAndJoin(s, m.name, m.options, OpCode::CreateRoom);
}

void Server::Handle(Session& s, const JoinRoomMsg& m) {
  if (s.room) {
    Refuse(s, OpCode::JoinRoom, ErrorCode::AlreadyInRoom, "leave the room first");
    return;
  }
  Room* room = s.lobby->rooms->Find(m.name);
  if (!room) {
    // A rejoin never creates a room: the seat it asks for was lost with the old one.
    if (m.createIfMissing && m.rejoinToken == 0) {
      CreateAndJoin(s, m.name, m.options, OpCode::JoinRoom);
    } else {
      Refuse(s, OpCode::JoinRoom, ErrorCode::RoomNotFound, "no room named " + m.name);
    }
    return;
  }
  // Comes before the checks below, which would refuse the user because of the very seat it wants
  // back.
  if (m.rejoinToken != 0) {
    Rejoin(s, *room, m.rejoinToken);
    return;
  }
  // One seat per user and room, kept seats included.
  for (const auto& [number, actor] : room->Actors()) {
    if (actor.userId == s.userId) {
      Refuse(s, OpCode::JoinRoom, ErrorCode::AlreadyInRoom,
             actor.Active() ? "this user is in the room" : "this user's seat is kept: rejoin it");
      return;
    }
  }
  if (!room->Options().open) {
    Refuse(s, OpCode::JoinRoom, ErrorCode::RoomClosed, "room " + m.name + " is closed");
    return;
  }
  if (room->Full()) {
    Refuse(s, OpCode::JoinRoom, ErrorCode::RoomFull, "room " + m.name + " is full");
    return;
  }
  JoinExisting(s, *room, false);
}

void Server::Handle(Session& s, const JoinRandomMsg& m) {
  if (s.room) {
    Refuse(s, OpCode::JoinRandom, ErrorCode::AlreadyInRoom, "leave the room first");
    return;
  }
  MatchRequest req;
  req.expectedMaxPlayers = m.expectedMaxPlayers;
  // Points into the request, and skipSeatOf views the session's own id; both outlive the Match
  // call.
  req.expectedProperties = &m.expectedProperties;
  req.matching = m.matching;
  req.skipSeatOf = s.userId;
  Room* room = s.lobby->rooms->Match(req);
  if (room) {
    JoinExisting(s, *room, false);
    return;
  }
  if (!m.createIfNone) {
    Refuse(s, OpCode::JoinRandom, ErrorCode::NoMatchFound, "no open room matches");
    return;
  }
  CreateAndJoin(s, m.createName, m.options, OpCode::JoinRandom);
}

void Server::Handle(Session& s, const LeaveRoomMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::LeaveRoom, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  uint32_t number = s.actor;
  // Cleared first because Depart may free the room. The seat itself still points at the session,
  // which is how Depart finds the lobby.
  s.room = nullptr;
  s.actor = 0;
  Depart(room, number, m.stayInactive);
  Send(s, RoomLeftMsg{});
}

// Vacates a seat, either keeping it for the room's time-to-live or removing it, then deletes the
// room if no seat is left. The room may be gone on return, so callers must not use it again.
void Server::Depart(Room& room, uint32_t number, bool keepSeat) {
  Actor* a = room.FindActor(number);
  if (!a) return;
  // Read now, since both branches below cut the seat's link to its session.
  Lobby* lobby = a->session ? a->session->lobby : nullptr;
  if (keepSeat && room.Options().playerTtlMs > 0) {
    room.SetSession(*a, nullptr);
    // The setting is in milliseconds and the clock in seconds: 1500 ms at time 20 keeps the seat
    // until 21.5.
    a->inactiveUntil = now_ + room.Options().playerTtlMs / 1000.0;
    // The new host goes first, so a member's reaction to the departure sees the real host.
    ReassignHostIfNeeded(room);
    SendToRoom(room, ActorLeftMsg{number, true}, number);
  } else {
    RemoveSeat(room, number);
  }
  if (lobby) lobby->listDirty = true;
  DeleteRoomIfEmpty(room);
}

// Removes a seat for good. The remaining members hear of the destroyed objects first, then of a
// new host if there is one, then of the departure. Room-owned objects have owner 0 and stay.
void Server::RemoveSeat(Room& room, uint32_t number) {
  std::vector<uint32_t> owned;
  for (const auto& [id, obj] : room.Objects())
    if (obj.owner == number) owned.push_back(id);
  room.EraseSeat(number);
  // A departed player's objects go with it, for everyone.
  DestroyObjects(room, owned, 0);
  ReassignHostIfNeeded(room);  // before the departure, as above
  SendToRoom(room, ActorLeftMsg{number, false}, number);
}

// An active host stays. Otherwise the active player with the lowest number takes over: if host 1
// leaves, 2 is inactive and 3 and 5 are active, it is 3. With nobody active the host becomes 0,
// and the next to join or rejoin gets it.
void Server::ReassignHostIfNeeded(Room& room) {
  Actor* host = room.FindActor(room.Host());
  if (host && host->Active()) return;
  uint32_t next = room.LowestActive();
  if (next == room.Host()) return;
  room.SetHost(next);
  if (next != 0) SendToRoom(room, HostChangedMsg{next}, 0);
}

// Erases the objects and tells the members in one message. Pass 0 as except to tell everyone, or
// the asking player's number to leave it out. The ids must be a copy, not taken from the map
// during a walk.
void Server::DestroyObjects(Room& room, const std::vector<uint32_t>& viewIds, uint32_t except) {
  if (viewIds.empty()) return;
  for (uint32_t id : viewIds) room.Objects().erase(id);
  ObjectsDestroyedMsg m;
  m.viewIds = viewIds;
  SendToRoom(room, m, except);
}

void Server::DeleteRoomIfEmpty(Room& room) {
  if (room.SeatCount() != 0) return;
  for (auto& [version, lobby] : lobbies_) {
    // Compares addresses because lobbies of other game versions may have a room of the same name.
    if (lobby->rooms->Find(room.Name()) == &room) {
      lobby->listDirty = true;
      lobby->rooms->Remove(room.Name());  // frees the room
      return;
    }
  }
}

void Server::Housekeeping() {
  // Hello time-outs: seconds long, so a walk over every session a tenth of that often (at
  // most once a second) is close enough, where every housekeeping pass would cost a walk
  // over thousands of sessions twenty times a second.
  if (now_ >= nextHelloCheck_) {
    // A time-out of 5 seconds is checked every half second, so a silent connection may last about
    // that much longer.
    nextHelloCheck_ = now_ + std::min(1.0, settings_.limits.helloTimeoutSeconds / 10);
    std::vector<Session*> late;
    for (auto& [conn, s] : sessions_)
      if (!s->welcomed && now_ - s->connectedAt > settings_.limits.helloTimeoutSeconds)
        late.push_back(s.get());
    for (Session* s : late) Kick(*s, DisconnectCause::HelloTimeout, "no hello in time");
  }
  // Seats whose time-to-live ran out.
  for (auto& [version, lobby] : lobbies_) {
    // Rooms and expired numbers are collected first, because DeleteRoomIfEmpty and RemoveSeat
    // change the very maps being walked.
    std::vector<Room*> rooms;
    lobby->rooms->ForEach([&](Room& r) {
      if (r.HasInactive()) rooms.push_back(&r);
    });
    for (Room* r : rooms) {
      std::vector<uint32_t> expired;
      for (const auto& [number, actor] : r->Actors())
        if (!actor.Active() && now_ >= actor.inactiveUntil) expired.push_back(number);
      for (uint32_t n : expired) RemoveSeat(*r, n);
      if (!expired.empty()) lobby->listDirty = true;
      DeleteRoomIfEmpty(*r);
    }
  }
}

// ---- handlers: properties and events ----

void Server::Handle(Session& s, const SetPropertiesMsg& m) {
  PropertiesRefusedMsg refusal;
  refusal.target = m.target;
  refusal.requestId = m.requestId;
  // Sends back the server's present value for each key the client tried to write, null where there
  // is none, so the client can correct what it already shows.
  auto refuse = [&](ErrorCode code, const PropertyMap* current) {
    ++stats_.refused;
    refusal.code = code;
    for (const auto& [key, value] : m.values) {
      const Value* now = nullptr;
      if (current) {
        auto it = current->find(key);
        if (it != current->end()) now = &it->second;
      }
      refusal.current.emplace(key, now ? *now : Value());
    }
    Send(s, refusal);
  };
  if (!s.room) {
    refuse(ErrorCode::NotInRoom, nullptr);
    return;
  }
  Room& room = *s.room;
  PropertyMap* props = nullptr;
  uint32_t maxKeys = 0;
  if (m.target == 0) {
    props = &room.Properties();
    maxKeys = settings_.limits.maxRoomProperties;
  } else {
    Actor* target = room.FindActor(m.target);
    if (m.target != s.actor || !target) {
      // Players write only their own player properties.
      refuse(ErrorCode::NotAllowed, target ? &target->properties : nullptr);
      return;
    }
    props = &target->properties;
    maxKeys = settings_.limits.maxPlayerProperties;
  }
  size_t keys = props->size();
  for (const auto& [key, value] : m.values) {
    if (MeasureValueBytes(value) > settings_.limits.maxPropertyValueBytes) {
      refuse(ErrorCode::LimitExceeded, props);
      return;
    }
    bool present = props->count(key) != 0;
    // Works out the key count the write would leave: with 10 keys, adding two and removing one
    // gives 11. Overwriting a key or removing an absent one changes nothing.
    if (!present && !value.IsNull()) ++keys;
    if (present && value.IsNull()) --keys;
  }
  if (keys > maxKeys) {
    refuse(ErrorCode::LimitExceeded, props);
    return;
  }
  if (m.hasExpected) {
    for (const auto& [key, want] : m.expected) {
      auto it = props->find(key);
      // An expected null holds only when the key is absent. A single mismatch refuses the whole
      // write.
      bool holds = want.IsNull() ? it == props->end() : (it != props->end() && it->second == want);
      if (!holds) {
        refuse(ErrorCode::ExpectedMismatch, props);
        return;
      }
    }
  }
  bool lobbyChange = false;
  for (const auto& [key, value] : m.values) {
    if (value.IsNull()) {
      auto it = props->find(key);
      if (it != props->end()) props->erase(it);
    } else {
      (*props)[key] = value;
    }
    if (m.target == 0 && room.IsLobbyKey(key)) lobbyChange = true;
  }
  if (lobbyChange) s.lobby->listDirty = true;
  PropertiesChangedMsg changed;
  changed.target = m.target;
  changed.source = s.actor;
  // Passed on as written, nulls included, so that members remove the same keys.
  changed.values = m.values;
  SendToRoom(room, changed, room.Options().broadcastPropertyChanges ? 0 : s.actor);
}

void Server::Handle(Session& s, RaiseEventMsg& m) {
  if (!s.room) {
    // Counted as an offence instead of answered with a refusal, so misplaced events create no
    // reply traffic.
    CountBad(s, "event outside a room");
    return;
  }
  Room& room = *s.room;
  EventDataMsg e;
  e.code = m.code;
  e.sender = s.actor;
  e.payload = std::move(m.payload);  // decoded for this relay only: no copy
  scratch_.clear();
  // Encoded here rather than through SendToRoom, so that a failure counts against the sender
  // instead of being logged as a server error.
  if (!EncodeMessage(e, scratch_, settings_.wire)) {
    CountBad(s, "event too large to relay");
    return;
  }
  // Events go to every other active member, on the channel they came on, and are not kept.
  stats_.eventsRelayed += AppendToMembers(room, s.actor, arrivalChannel_, scratch_);
}

// ---- handlers: objects, streams, scene ----

void Server::Handle(Session& s, const CreateObjectMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::CreateObject, ErrorCode::NotInRoom, "not in a room", m.object.viewId);
    return;
  }
  Room& room = *s.room;
  const ObjectInfo& o = m.object;
  if (o.owner == 0) {
    if (room.Host() != s.actor) {
      Refuse(s, OpCode::CreateObject, ErrorCode::NotHost, "only the host creates room objects",
             o.viewId);
      return;
    }
    if (o.viewId >= kViewsPerPlayer) {
      Refuse(s, OpCode::CreateObject, ErrorCode::InvalidArgument,
             "room objects use view numbers below " + std::to_string(kViewsPerPlayer), o.viewId);
      return;
    }
  } else {
    // Were kViewsPerPlayer 1000, player 3 would own views 3000 to 3999 and the room 0 to 999.
    // Computed in 64 bits so that the product cannot wrap.
    uint64_t base = static_cast<uint64_t>(s.actor) * kViewsPerPlayer;
    if (o.owner != s.actor) {
      Refuse(s, OpCode::CreateObject, ErrorCode::NotAllowed, "objects are created by their owner",
             o.viewId);
      return;
    }
    if (o.viewId < base || o.viewId >= base + kViewsPerPlayer) {
      Refuse(s, OpCode::CreateObject, ErrorCode::InvalidArgument,
             "view number outside the player's block", o.viewId);
      return;
    }
  }
  if (room.Objects().count(o.viewId)) {
    Refuse(s, OpCode::CreateObject, ErrorCode::InvalidArgument,
           "view number " + std::to_string(o.viewId) + " is taken", o.viewId);
    return;
  }
  if (room.Objects().size() >= settings_.limits.maxObjectsPerRoom) {
    Refuse(s, OpCode::CreateObject, ErrorCode::LimitExceeded, "too many objects in the room",
           o.viewId);
    return;
  }
  room.Objects()[o.viewId] = o;
  ObjectCreatedMsg created;
  created.object = o;
  SendToRoom(room, created, s.actor);
}

void Server::Handle(Session& s, const DestroyObjectMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::DestroyObject, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  auto it = room.Objects().find(m.viewId);
  if (it == room.Objects().end()) return;  // already gone: a destroy-all may have crossed it
  bool isHost = room.Host() == s.actor;
  if (it->second.owner != s.actor && !isHost) {
    Refuse(s, OpCode::DestroyObject,
           it->second.owner == 0 ? ErrorCode::NotHost : ErrorCode::NotAllowed,
           "not this player's object", m.viewId);
    return;
  }
  DestroyObjects(room, {m.viewId}, s.actor);
}

void Server::Handle(Session& s, const DestroyPlayerObjectsMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::DestroyObject, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  // Player 0 stands for the room's own objects here, and as it is never the sender's number, only
  // the host can clear them.
  if (m.player != s.actor && room.Host() != s.actor) {
    Refuse(s, OpCode::DestroyObject, ErrorCode::NotHost,
           "only the host destroys another player's objects");
    return;
  }
  std::vector<uint32_t> owned;
  for (const auto& [id, obj] : room.Objects())
    if (obj.owner == m.player) owned.push_back(id);
  DestroyObjects(room, owned, s.actor);
}

void Server::Handle(Session& s, const DestroyAllObjectsMsg&) {
  if (!s.room) {
    Refuse(s, OpCode::DestroyObject, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  if (room.Host() != s.actor) {
    Refuse(s, OpCode::DestroyObject, ErrorCode::NotHost, "only the host destroys all objects");
    return;
  }
  std::vector<uint32_t> all;
  // Takes in every player's objects as well as the room's, including those of kept seats.
  for (const auto& [id, obj] : room.Objects()) all.push_back(id);
  DestroyObjects(room, all, s.actor);
}

// Relays an object's update to the other members without storing it, so someone who joins later
// sees only what the object was created with.
void Server::Handle(Session& s, const StreamMsg& m) {
  if (!s.room) {
    CountBad(s, "stream outside a room");
    return;
  }
  Room& room = *s.room;
  auto it = room.Objects().find(m.viewId);
  if (it == room.Objects().end()) return;  // destroyed while the update was on its way
  uint32_t owner = it->second.owner;
  // A view is driven by its owner, or by the current host when it belongs to the room.
  if (owner != s.actor && !(owner == 0 && room.Host() == s.actor)) {
    CountBad(s, "stream for a view the sender does not control");
    return;
  }
  StreamDataMsg d;
  d.viewId = m.viewId;
  d.sender = s.actor;
  d.data = m.data;
  scratch_.clear();
  if (!EncodeMessage(d, scratch_, settings_.wire)) {
    CountBad(s, "stream too large to relay");
    return;
  }
  // Streams go out unreliably whatever channel they came on, unlike events.
  stats_.streamsRelayed += AppendToMembers(room, s.actor, Channel::Unreliable, scratch_);
}

void Server::Handle(Session& s, const LoadSceneMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::LoadScene, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  if (room.Host() != s.actor) {
    Refuse(s, OpCode::LoadScene, ErrorCode::NotHost, "only the host loads scenes");
    return;
  }
  SceneInfo scene = m.scene;
  // The server sets the serial and ignores the one sent: after serial 4 the next scene gets 5,
  // even if the same scene is loaded again.
  scene.serial = room.Scene().serial + 1;
  room.Scene() = scene;
  // The host has loaded already and counts the serial the same way.
  SendToRoom(room, SceneChangedMsg{scene}, s.actor);
}

void Server::Handle(Session& s, const SetRoomFlagsMsg& m) {
  if (!s.room) {
    Refuse(s, OpCode::SetRoomFlags, ErrorCode::NotInRoom, "not in a room");
    return;
  }
  Room& room = *s.room;
  if (room.Host() != s.actor) {
    Refuse(s, OpCode::SetRoomFlags, ErrorCode::NotHost,
           "only the host changes visibility and open");
    return;
  }
  // Each message replaces both flags, so a client changing one has to send the other's present
  // value too. Members stay seated, and kept seats can still be taken back in a closed room.
  room.Options().visible = m.visible;
  room.Options().open = m.open;
  s.lobby->listDirty = true;
  SendToRoom(room, RoomFlagsChangedMsg{m.visible, m.open}, s.actor);
}

void Server::Handle(Session& s, const SetNicknameMsg& m) {
  // Stored on the session even outside a room, since the next join copies it into the seat.
  s.nickname = m.nickname;
  if (!s.room) return;
  if (Actor* a = s.room->FindActor(s.actor)) a->nickname = m.nickname;
  SendToRoom(*s.room, NicknameChangedMsg{s.actor, m.nickname}, s.actor);
}

}  // namespace romp::net
