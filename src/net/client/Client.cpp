/*
 * Runs one player's session with a game server: connecting, lobby, matchmaking, and the room's
 * players, properties, objects and scene. Service drives a frame: Dispatch runs deferred
 * callbacks, polls the transport and feeds packets through OnPacket to the Handle overloads, which
 * update the session and tell the listeners; Flush then sends what Queue has batched. Offline mode
 * answers the same calls from a local one-player room, with its callbacks deferred to a later
 * Dispatch. link_, connection_, room_ and the pending flags are the shared state, and ResetSession
 * clears them together when a session ends.
 */
#include "net/client/Client.h"

#include <algorithm>
#include <cassert>

#include "net/MessageCodec.h"
#include "net/PacketReader.h"

namespace romp::net {

// The switch has no default, so a compiler can warn about an enumerator that is missing here; a
// value outside the enum ends up as "?".
std::string_view ClientStateName(ClientState state) {
  switch (state) {
    case ClientState::Disconnected:
      return "Disconnected";
    case ClientState::MeasuringRegions:
      return "MeasuringRegions";
    case ClientState::Connecting:
      return "Connecting";
    case ClientState::Connected:
      return "Connected";
    case ClientState::JoiningLobby:
      return "JoiningLobby";
    case ClientState::InLobby:
      return "InLobby";
    case ClientState::JoiningRoom:
      return "JoiningRoom";
    case ClientState::InRoom:
      return "InRoom";
    case ClientState::LeavingRoom:
      return "LeavingRoom";
  }
  return "?";
}

// The endpoint may be null, which leaves offline mode as the one usable mode. It is borrowed, and
// since the destructor still uses it, it must outlive the client. With pollEndpoint false the
// client neither polls nor flushes it, so whoever drives the endpoint has to do both and pass the
// events to HandleTransportEvent.
Client::Client(ClientSettings settings, Endpoint* endpoint, Log& log, bool pollEndpoint)
    : settings_(std::move(settings)), endpoint_(endpoint), log_(log), pollEndpoint_(pollEndpoint) {}

// Closes the main connection and the probes still open, without calling listeners.
Client::~Client() {
  if (endpoint_ && connection_ != 0) endpoint_->Disconnect(connection_);
  for (const Probe& p : probes_)
    if (endpoint_ && p.connection != 0 && !p.done) endpoint_->Disconnect(p.connection);
}

// Adding the same listener twice has no effect, so it is not called twice per event. The list
// borrows the pointer: remove a listener before destroying it.
void Client::AddListener(ClientListener* listener) {
  assert(listener && "AddListener needs a listener");
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void Client::RemoveListener(ClientListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  // During a dispatch the slot is blanked, so the loop over the list stays valid.
  if (dispatchDepth_ > 0) {
    *it = nullptr;
  } else {
    listeners_.erase(it);
  }
}

void Client::Notify(const std::function<void(ClientListener&)>& fn) {
  // Counts nested dispatches, since a callback may call into the client and cause another Notify.
  // Blanked slots are swept out when the outermost one ends; erasing them earlier would shift
  // entries under a loop that is still running.
  ++dispatchDepth_;
  // Goes by index and reads the size again on each pass, because a callback may add a listener and
  // make the vector reallocate. A listener added that way is still called in this pass.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i]) fn(*listeners_[i]);
  if (--dispatchDepth_ == 0)
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

// ---- loop ----

void Client::Service(double now) {
  Dispatch(now);
  Flush();
}

void Client::Dispatch(double now) {
  now_ = now;
  // What the game's own calls caused (offline callbacks, disconnects) comes first: it happened
  // before anything that arrives now was read.
  std::vector<std::function<void()>> due;
  // The swap empties deferred_ before the functions run, so one that defers more work does not
  // grow the vector being walked; the new work waits for the next Dispatch.
  due.swap(deferred_);
  for (auto& fn : due) fn();
  // Operations between frames do not know the time; their time-outs start here.
  if (deadline_ < 0) deadline_ = now_ - deadline_;
  if (endpoint_ && pollEndpoint_)
    endpoint_->Poll([this](const TransportEvent& ev) { HandleTransportEvent(ev); });
  // The deadline can be negative again here: polling may finish the region measure and start a
  // connection, whose time-out begins in the next Dispatch. The check for >= 0 keeps that attempt
  // from expiring at once.
  if (link_ == Link::Connecting && deadline_ >= 0 && now_ > deadline_) {
    log_.Warning("net: connection attempt timed out");
    if (endpoint_) endpoint_->Disconnect(connection_);
    Lost(DisconnectCause::ConnectFailed);
  }
  if (link_ == Link::Measuring && deadline_ >= 0 && now_ > deadline_) FinishRegionMeasure();
}

// Sends both batches if there is a connection to carry them and clears them either way, so
// leftovers cannot leak into a later session.
void Client::Flush() {
  if (endpoint_ && connection_ != 0 && link_ != Link::None && link_ != Link::Measuring) {
    if (!reliable_.Empty()) endpoint_->Send(connection_, Channel::Reliable, reliable_.Data());
    if (!unreliable_.Empty()) endpoint_->Send(connection_, Channel::Unreliable, unreliable_.Data());
  }
  reliable_.Clear();
  unreliable_.Clear();
  if (endpoint_ && pollEndpoint_) endpoint_->Flush();
}

// Adds a message to its channel's batch, to go out with the next Flush or sooner if the batch
// fills up. Returns false before the server's welcome and in offline mode, so callers handle
// offline mode first. True means queued, not delivered.
template <class M>
bool Client::Queue(const M& msg, Channel channel) {
  if (link_ != Link::Welcomed || offline_) return false;
  PacketBuilder& b = channel == Channel::Reliable ? reliable_ : unreliable_;
  uint32_t cap =
      channel == Channel::Reliable ? settings_.reliableBatchBytes : settings_.unreliableBatchBytes;
  size_t bytes = MeasureMessage(msg, settings_.wire);
  // A measured size of 0 marks a message that cannot be encoded. It is encoded once more into a
  // scratch buffer just to obtain the reason for the log; if that gives none, the size limit was
  // the cause.
  if (bytes == 0 || bytes > settings_.wire.maxClientMessageBytes) {
    const char* why = nullptr;
    std::vector<uint8_t> scratch;
    EncodeMessage(msg, scratch, settings_.wire, &why);
    log_.Error("net: message " + std::to_string(static_cast<int>(M::kType)) +
               " not sent: " + (why ? why : "larger than the message limit"));
    return false;
  }
  // Sends the batch early when this message would take it past the cap, which keeps the channel's
  // messages in order. With a cap of 1200 and 1100 bytes waiting, a 100-byte message gives 1100 +
  // 100 + 5 = 1205, so the 1100 go out first. An empty batch is not sent, so a message bigger than
  // the cap still gets its try.
  if (!b.Empty() && b.Size() + bytes + 5 > cap) {
    endpoint_->Send(connection_, channel, b.Data());
    b.Clear();
  }
  return b.Add(msg, settings_.wire);
}

// Sorts an event by its connection: the main one, a region probe, or neither, which is ignored.
// Connection 0 means "none" throughout, so it must not match a probe that failed to open.
void Client::HandleTransportEvent(const TransportEvent& ev) {
  if (ev.connection == 0) return;
  // While connecting, the transport's Connected event just triggers the hello; the session counts
  // as connected once the WelcomeMsg arrives. Packets and disconnects in this phase fall through
  // to the switch below.
  if (ev.connection == connection_ && link_ == Link::Connecting) {
    if (ev.type == TransportEventType::Connected) {
      HelloMsg hello;
      hello.gameVersion = settings_.gameVersion;
      hello.userId = settings_.userId;
      hello.nickname = settings_.nickname;
      const char* why = nullptr;
      // The hello goes into the batch directly because Queue refuses everything until the welcome.
      if (!reliable_.Add(hello, settings_.wire, &why)) {
        log_.Error(std::string("net: the hello cannot be sent: ") + (why ? why : "?"));
        endpoint_->Disconnect(connection_);
        Lost(DisconnectCause::BadHello);
        return;
      }
      endpoint_->Send(connection_, Channel::Reliable, reliable_.Data());
      reliable_.Clear();
      if (pollEndpoint_) endpoint_->Flush();
      return;
    }
  }
  if (ev.connection == connection_ && connection_ != 0) {
    switch (ev.type) {
      case TransportEventType::Connected:
        break;
      case TransportEventType::Received:
        OnPacket(ev.data);
        break;
      case TransportEventType::Disconnected:
        // A cause given by a KickMsg outranks the transport's, which would just say how the
        // connection ended.
        Lost(kickCause_ != DisconnectCause::None ? kickCause_ : ev.cause);
        break;
    }
    return;
  }
  for (Probe& p : probes_) {
    // Events of a finished probe are skipped, so a late disconnect cannot change its result.
    if (p.connection != ev.connection || p.done) continue;
    if (ev.type == TransportEventType::Connected) {
      PacketBuilder b;
      PingMsg ping;
      ping.sequence = 1;
      ping.clientTime = static_cast<uint64_t>(now_ * 1e6);
      b.Add(ping, settings_.wire);
      // Both ends of the measurement use the time passed to Dispatch. A ping sent in the dispatch
      // at 5.00 and answered in the one at 5.05 gives a round trip of 0.05.
      p.sentAt = now_;
      endpoint_->Send(p.connection, Channel::Reliable, b.Data());
      if (pollEndpoint_) endpoint_->Flush();
    } else if (ev.type == TransportEventType::Received) {
      PacketReader reader(ev.data, settings_.wire.maxServerMessageBytes);
      std::span<const uint8_t> frame;
      ServerMessage msg;
      while (reader.Next(frame)) {
        if (DecodeServerMessage(frame, settings_.wire, msg) &&
            std::holds_alternative<PongMsg>(msg)) {
          for (RegionPing& r : regionPings_)
            if (r.code == p.code) r.roundTrip = now_ - p.sentAt;
          p.done = true;
          endpoint_->Disconnect(p.connection);
          break;
        }
      }
    } else {
      p.done = true;
    }
    if (std::all_of(probes_.begin(), probes_.end(), [](const Probe& q) { return q.done; }))
      FinishRegionMeasure();
    // The return also protects the loop: FinishRegionMeasure may end in Lost, which clears probes_
    // while p still refers into it.
    return;
  }
}

// Handles the messages of one packet in order. A frame that does not decode is skipped and the
// next one is read; broken framing loses the rest of the packet, since the start of the next frame
// is unknown.
void Client::OnPacket(std::span<const uint8_t> data) {
  ConnectionId conn = connection_;
  PacketReader reader(data, settings_.wire.maxServerMessageBytes);
  std::span<const uint8_t> frame;
  ServerMessage msg;
  // A handler or a listener it calls may disconnect or start a new connection. The comparison then
  // stops the loop, so the old connection's remaining messages do not reach the new session.
  while (connection_ == conn && reader.Next(frame)) {
    const char* why = nullptr;
    if (!DecodeServerMessage(frame, settings_.wire, msg, &why)) {
      ++badMessages_;
      log_.Warning(std::string("net: dropped a bad message from the server: ") + (why ? why : "?"));
      continue;
    }
    ++messagesReceived_;
    OnMessage(msg);
  }
  if (reader.Broken()) {
    ++badMessages_;
    log_.Warning("net: dropped the rest of a packet with broken framing");
  }
}

// Overload resolution picks the Handle for the message type, so a new alternative in ServerMessage
// needs an overload or this does not compile.
void Client::OnMessage(const ServerMessage& msg) {
  std::visit([this](const auto& m) { Handle(m); }, msg);
}

// ---- connection ----

bool Client::Connect() {
  if (settings_.startOffline && !offline_ && link_ == Link::None) {
    SetOfflineMode(true);
    return true;
  }
  if (offline_ || link_ != Link::None) {
    log_.Info("net: already connected or connecting");
    return false;
  }
  if (!endpoint_) {
    log_.Error("net: this client has no transport; only offline mode is possible");
    return false;
  }
  lastCause_ = DisconnectCause::None;
  if (!settings_.fixedRegion.empty()) {
    for (const RegionAddress& r : settings_.regions)
      if (r.code == settings_.fixedRegion) return ConnectTo(r.address, r.code);
    log_.Error("net: region " + settings_.fixedRegion + " is not in the region table");
    // Deferred so that the listener is not called from inside Connect, while the caller is still
    // waiting for its result.
    Defer([this] {
      lastCause_ = DisconnectCause::InvalidRegion;
      Notify([](ClientListener& l) { l.OnDisconnected(DisconnectCause::InvalidRegion); });
    });
    return false;
  }
  if (settings_.regions.size() > 1) {
    StartRegionMeasure();
    return true;
  }
  if (settings_.regions.size() == 1)
    return ConnectTo(settings_.regions[0].address, settings_.regions[0].code);
  return ConnectTo(settings_.serverAddress, "");
}

// Expects link_ to be None. The region code stays in pendingRegion_ until the welcome, so region_
// does not name a region that was never reached.
bool Client::ConnectTo(const std::string& address, const std::string& regionCode) {
  connection_ = endpoint_->Connect(address);
  if (connection_ == 0) {
    log_.Error("net: cannot connect to '" + address + "'");
    Defer([this] {
      lastCause_ = DisconnectCause::ConnectFailed;
      Notify([](ClientListener& l) { l.OnDisconnected(DisconnectCause::ConnectFailed); });
    });
    return false;
  }
  link_ = Link::Connecting;
  deadline_ = -settings_.connectTimeoutSeconds;  // counted from the next Dispatch's time
  pendingRegion_ = regionCode;
  kickCause_ = DisconnectCause::None;
  return true;
}

// Opens a probe to each region in the table at once. HandleTransportEvent pings those that
// connect, and FinishRegionMeasure chooses when they are all done or the deadline passes.
void Client::StartRegionMeasure() {
  link_ = Link::Measuring;
  deadline_ = -settings_.regionPingTimeoutSeconds;
  probes_.clear();
  regionPings_.clear();
  for (const RegionAddress& r : settings_.regions) {
    Probe p;
    p.code = r.code;
    p.address = r.address;
    p.connection = endpoint_->Connect(r.address);
    // An address that cannot be opened is done from the start; waiting for its event would hold
    // the measurement until the time-out.
    p.done = p.connection == 0;
    probes_.push_back(p);
    regionPings_.push_back(RegionPing{r.code, -1});
  }
  // With no probe open, no event will ever finish the measurement, so it is finished by a deferred
  // call. The caller may have disconnected by then, hence the check of link_.
  if (std::all_of(probes_.begin(), probes_.end(), [](const Probe& q) { return q.done; }))
    Defer([this] {
      if (link_ == Link::Measuring) FinishRegionMeasure();
    });
}

// Closes the probes still waiting and connects to the region with the shortest round trip. Runs
// once per measurement, because the first call moves link_ on from Measuring.
void Client::FinishRegionMeasure() {
  if (link_ != Link::Measuring) return;
  for (Probe& p : probes_) {
    if (!p.done && p.connection != 0) endpoint_->Disconnect(p.connection);
    p.done = true;
  }
  const RegionPing* best = nullptr;
  for (const RegionPing& r : regionPings_)
    if (r.roundTrip >= 0 && (!best || r.roundTrip < best->roundTrip)) best = &r;
  link_ = Link::None;
  if (!best) {
    log_.Warning("net: no region answered");
    Lost(DisconnectCause::NoRegionReachable);
    return;
  }
  for (const Probe& p : probes_)
    if (p.code == best->code) {
      std::string address = p.address, code = p.code;
      ConnectTo(address, code);
      return;
    }
}

// Ends the session on request, online or offline. The state is cleared at once, while
// OnDisconnected waits for the next Dispatch.
void Client::Disconnect() {
  if (offline_) {
    offline_ = false;
    ResetSession();
    lastCause_ = DisconnectCause::ClientRequest;
    Defer([this] {
      Notify([](ClientListener& l) { l.OnDisconnected(DisconnectCause::ClientRequest); });
    });
    return;
  }
  if (link_ == Link::None) return;
  // Must come before the disconnect and the reset, which would otherwise discard messages queued
  // this frame, such as a leave request.
  Flush();
  if (connection_ != 0) endpoint_->Disconnect(connection_);
  ResetSession();
  lastCause_ = DisconnectCause::ClientRequest;
  Defer([this] {
    Notify([](ClientListener& l) { l.OnDisconnected(DisconnectCause::ClientRequest); });
  });
}

// Needs the name and token of a room joined earlier; ResetSession leaves both alone, so they
// outlast a lost connection. True means the connection attempt has begun, not that the seat is
// regained: the welcome handler calls RejoinRoom.
bool Client::ReconnectAndRejoin() {
  if (lastRoomName_.empty() || lastRejoinToken_ == 0) {
    log_.Warning("net: no room to rejoin");
    return false;
  }
  if (!Connect()) return false;
  // Connect may have switched to offline mode, where there is no seat to regain.
  rejoinAfterConnect_ = !offline_;
  return true;
}

// Returns to the state of no session. Probes are closed here, but the main connection is merely
// forgotten, so a caller whose connection is still open must disconnect it first.
void Client::ResetSession() {
  for (Probe& p : probes_)
    if (!p.done && p.connection != 0 && endpoint_) endpoint_->Disconnect(p.connection);
  probes_.clear();
  room_.reset();
  leaving_ = false;
  inLobby_ = false;
  joiningLobby_ = false;
  pendingRoomOp_.reset();
  link_ = Link::None;
  connection_ = 0;
  region_.clear();
  reliable_.Clear();
  unreliable_.Clear();
  kickCause_ = DisconnectCause::None;
  pendingWrites_.clear();
  roomList_.clear();
}

// Ends a session that the client did not choose to end. The reset comes before the callback, so a
// listener may call Connect from OnDisconnected.
void Client::Lost(DisconnectCause cause) {
  // Read before the reset clears link_. A second call for the same loss finds None and stays
  // silent. NoRegionReachable is excepted below because FinishRegionMeasure has already set link_
  // to None.
  bool wasOnline = link_ != Link::None;
  ResetSession();
  rejoinAfterConnect_ = false;
  lastCause_ = cause;
  if (wasOnline || cause == DisconnectCause::NoRegionReachable)
    Notify([cause](ClientListener& l) { l.OnDisconnected(cause); });
}

// The order of the checks matters, as several flags can be set at once: a client that asks for a
// room from the lobby still has inLobby_ set, but reports JoiningRoom.
ClientState Client::State() const {
  if (!offline_) {
    if (link_ == Link::None) return ClientState::Disconnected;
    if (link_ == Link::Measuring) return ClientState::MeasuringRegions;
    if (link_ == Link::Connecting) return ClientState::Connecting;
  }
  if (room_) return leaving_ ? ClientState::LeavingRoom : ClientState::InRoom;
  if (pendingRoomOp_) return ClientState::JoiningRoom;
  if (joiningLobby_) return ClientState::JoiningLobby;
  if (inLobby_) return ClientState::InLobby;
  return ClientState::Connected;
}

bool Client::IsConnected() const { return offline_ || link_ == Link::Welcomed; }

// Switching on ends an online session first. Switching off goes through Disconnect, which clears
// the flag and reports OnDisconnected.
void Client::SetOfflineMode(bool on) {
  if (on == offline_) return;
  if (on) {
    if (link_ != Link::None) Disconnect();
    ResetSession();
    offline_ = true;
    region_.clear();
    Defer([this] {
      // Offline mode may have been switched off again before this runs.
      if (offline_) Notify([](ClientListener& l) { l.OnConnected(); });
    });
  } else {
    Disconnect();
  }
}

// Offline mode passes as well, because IsConnected counts it as connected.
bool Client::CanOperateOnline(const char* what) const {
  if (IsConnected()) return true;
  log_.Warning(std::string("net: ") + what + " needs a connection");
  return false;
}

// ---- lobby and matchmaking ----

bool Client::JoinLobby() {
  if (!CanOperateOnline("joining the lobby")) return false;
  if (room_) {
    log_.Warning("net: cannot join the lobby while in a room");
    return false;
  }
  if (inLobby_) return true;
  if (offline_) {
    inLobby_ = true;
    Defer([this] {
      if (offline_) Notify([](ClientListener& l) { l.OnJoinedLobby(); });
    });
    return true;
  }
  // Stays set until the server confirms with LobbyJoinedMsg or refuses the operation.
  joiningLobby_ = true;
  return Queue(JoinLobbyMsg{});
}

bool Client::LeaveLobby() {
  if (!inLobby_) return false;
  if (offline_) {
    inLobby_ = false;
    Defer([this] { Notify([](ClientListener& l) { l.OnLeftLobby(); }); });
    return true;
  }
  // inLobby_ stays true until LobbyLeftMsg arrives.
  return Queue(LeaveLobbyMsg{});
}

// Allows one room operation at a time and marks it as pending. The server's answer, a failed send
// or a reset must clear pendingRoomOp_, or later operations are refused.
bool Client::StartRoomOp(OpCode op) {
  if (!CanOperateOnline("a room operation")) return false;
  if (pendingRoomOp_ || leaving_) {
    log_.Warning("net: another room operation is still pending");
    return false;
  }
  if (room_) {
    log_.Warning("net: already in a room; leave it first");
    return false;
  }
  pendingRoomOp_ = op;
  // Remembered for the return to the lobby after the room. A lobby join still on its way counts
  // too, since the room's arrival cancels it.
  lobbyBeforeRoom_ = inLobby_ || joiningLobby_;
  return true;
}

// Builds the room at once with the local player as number 1 and host. The room can be used as soon
// as the call returns; its callbacks follow in a later Dispatch.
void Client::EnterOfflineRoom(const std::string& name, const RoomOptions& options) {
  ClientRoom room;
  room.name = name.empty() ? "OfflineRoom" : name;
  room.options = options;
  // The initial values now live in room.properties, where later writes change them; a second copy
  // in the options would go stale.
  room.options.initialProperties.clear();
  room.properties = options.initialProperties;
  room.localNumber = 1;
  room.host = 1;
  Player me;
  me.number = 1;
  me.nickname = settings_.nickname;
  me.userId = settings_.userId;
  me.isLocal = true;
  room.players[1] = me;
  room_ = std::move(room);
  pendingRoomOp_.reset();
  inLobby_ = false;
  nextViewIndex_[0] = nextViewIndex_[1] = 0;
  Defer([this] {
    if (!room_) return;
    Notify([](ClientListener& l) { l.OnCreatedRoom(); });
    // Checked again because a listener may have left the room during OnCreatedRoom.
    if (room_) Notify([](ClientListener& l) { l.OnJoinedRoom(); });
  });
}

// Common path of the create and join calls. Online, the room appears with RoomJoinedMsg; if the
// request cannot be queued, the pending mark is taken back, as no answer would come to clear it.
template <class M>
bool Client::SendRoomRequest(OpCode op, const M& msg, const std::string& offlineName,
                             const RoomOptions& offlineOptions) {
  if (!StartRoomOp(op)) return false;
  if (offline_) {
    EnterOfflineRoom(offlineName, offlineOptions);
    return true;
  }
  if (!Queue(msg)) {
    pendingRoomOp_.reset();
    return false;
  }
  return true;
}

bool Client::CreateRoom(const std::string& name, const RoomOptions& options) {
  CreateRoomMsg m;
  m.name = name;
  m.options = options;
  return SendRoomRequest(OpCode::CreateRoom, m, name, options);
}

bool Client::JoinRoom(const std::string& name) {
  JoinRoomMsg m;
  m.name = name;
  return SendRoomRequest(OpCode::JoinRoom, m, name, RoomOptions{});
}

// Runs as a JoinRoom operation, so that is the pending op code even when the room ends up being
// created.
bool Client::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
  JoinRoomMsg m;
  m.name = name;
  m.createIfMissing = true;
  m.options = options;
  return SendRoomRequest(OpCode::JoinRoom, m, name, options);
}

namespace {
JoinRandomMsg RandomRequest(const JoinRandomRequest& request) {
  JoinRandomMsg m;
  m.expectedMaxPlayers = request.expectedMaxPlayers;
  m.expectedProperties = request.expectedProperties;
  m.matching = request.matching;
  return m;
}
}  // namespace

bool Client::JoinRandomRoom(const JoinRandomRequest& request) {
  return SendRoomRequest(OpCode::JoinRandom, RandomRequest(request), "", RoomOptions{});
}

bool Client::JoinRandomOrCreateRoom(const JoinRandomRequest& request, const std::string& name,
                                    const RoomOptions& options) {
  JoinRandomMsg m = RandomRequest(request);
  m.createIfNone = true;
  m.createName = name;
  m.options = options;
  return SendRoomRequest(OpCode::JoinRandom, m, name, options);
}

// Works for the last room joined, whose token came with its RoomJoinedMsg; a token of 0 means no
// seat is kept.
bool Client::RejoinRoom(const std::string& name) {
  if (offline_) return false;
  if (name != lastRoomName_ || lastRejoinToken_ == 0) {
    log_.Warning("net: no kept seat in room " + name);
    return false;
  }
  JoinRoomMsg m;
  m.name = name;
  m.rejoinToken = lastRejoinToken_;
  return SendRoomRequest(OpCode::JoinRoom, m, name, RoomOptions{});
}

// Offline the room is gone at once. Online it stays until RoomLeftMsg, and with leaving_ set the
// handlers ignore the room's other traffic meanwhile.
bool Client::LeaveRoom(bool stayInactive) {
  if (!InRoom()) return false;
  if (offline_) {
    room_.reset();
    bool back = lobbyBeforeRoom_ && settings_.rejoinLobbyAfterRoom;
    Defer([this, back] {
      Notify([](ClientListener& l) { l.OnLeftRoom(); });
      // The OnLeftRoom callbacks may have entered a new room or left offline mode, so both are
      // checked before going back to the lobby.
      if (back && offline_ && !room_) JoinLobby();
    });
    return true;
  }
  LeaveRoomMsg m;
  m.stayInactive = stayInactive;
  if (!Queue(m)) return false;
  leaving_ = true;
  return true;
}

// ---- properties ----

void Client::Apply(PropertyMap& target, const PropertyMap& values) {
  for (const auto& [key, value] : values) {
    if (value.IsNull()) {
      auto it = target.find(key);
      if (it != target.end()) target.erase(it);
    } else {
      target[key] = value;
    }
  }
}

namespace {
// The condition of a compare-and-set: all expected keys must match, and an expected null means the
// key must be absent. An empty map holds.
bool ExpectedHolds(const PropertyMap& props, const PropertyMap& expected) {
  for (const auto& [key, want] : expected) {
    auto it = props.find(key);
    bool holds = want.IsNull() ? it == props.end() : (it != props.end() && it->second == want);
    if (!holds) return false;
  }
  return true;
}
}  // namespace

bool Client::SetRoomProperties(const PropertyMap& values, const PropertyMap* expected) {
  return SetPlayerProperties(0, values, expected);
}

// Player 0 stands for the room itself. True means the write was accepted for processing; a refusal
// arrives later as OnPropertiesFailed, offline as well as online.
bool Client::SetPlayerProperties(uint32_t player, const PropertyMap& values,
                                 const PropertyMap* expected) {
  if (!InRoom() || values.empty()) return false;
  ClientRoom& room = *room_;
  bool own = player == 0 || player == room.localNumber;
  PropertyMap* props = nullptr;
  if (player == 0) {
    props = &room.properties;
  } else if (auto it = room.players.find(player); it != room.players.end()) {
    props = &it->second.properties;
  }
  uint32_t self = room.localNumber;
  if (offline_) {
    ErrorCode code = ErrorCode::Ok;
    if (!own || !props)
      code = ErrorCode::NotAllowed;
    else if (expected && !ExpectedHolds(*props, *expected))
      code = ErrorCode::ExpectedMismatch;
    if (code != ErrorCode::Ok) {
      Defer([this, player, code] {
        Notify([&](ClientListener& l) { l.OnPropertiesFailed(player, code); });
      });
      return true;
    }
    Apply(*props, values);
    Defer([this, player, values, self] {
      if (!room_) return;
      if (player == 0) {
        Notify([&](ClientListener& l) { l.OnRoomPropertiesChanged(values, self); });
      } else if (const Player* p = room_->Find(player)) {
        // A copy, because a listener may leave the room during the callback and p points into it.
        Player copy = *p;
        Notify([&](ClientListener& l) { l.OnPlayerPropertiesChanged(copy, values, self); });
      }
    });
    return true;
  }
  SetPropertiesMsg m;
  m.target = player;
  m.values = values;
  m.hasExpected = expected != nullptr;
  if (expected) m.expected = *expected;
  m.requestId = ++nextRequestId_;
  if (!Queue(m)) return false;
  // Read-your-writes: our own value shows at once, unless compare-and-set decides.
  if (own && props && !expected) {
    Apply(*props, values);
    // Counts writes whose echo is due, per target and key, for the PropertiesChangedMsg handler.
    // Without broadcasts nothing is counted, as a count that no echo lowers would shut out later
    // values of that key.
    if (room.options.broadcastPropertyChanges)
      for (const auto& [key, value] : values) ++pendingWrites_[{player, key}];
  }
  return true;
}

// Also works without a connection: the name is kept in settings_ and goes out with the next hello.
bool Client::SetNickname(const std::string& nickname) {
  settings_.nickname = nickname;
  if (room_)
    if (auto it = room_->players.find(room_->localNumber); it != room_->players.end())
      it->second.nickname = nickname;
  if (offline_ || link_ != Link::Welcomed) return true;
  return Queue(SetNicknameMsg{nickname});
}

bool Client::SetRoomVisible(bool visible) {
  if (!InRoom()) return false;
  room_->options.visible = visible;
  if (offline_) return true;
  // The message carries both flags, so the one not being changed is repeated from the local copy.
  return Queue(SetRoomFlagsMsg{visible, room_->options.open});
}

bool Client::SetRoomOpen(bool open) {
  if (!InRoom()) return false;
  room_->options.open = open;
  if (offline_) return true;
  return Queue(SetRoomFlagsMsg{room_->options.visible, open});
}

bool Client::LoadScene(int32_t number) {
  if (!InRoom() || number < 0) return false;
  SceneInfo scene;
  scene.number = number;
  // The serial rises with each load, so loading the same scene again still differs from the
  // current one: serial 3 becomes 4.
  scene.serial = room_->scene.serial + 1;
  if (!offline_ && !Queue(LoadSceneMsg{scene})) return false;
  room_->scene = scene;
  return true;
}

bool Client::LoadScene(const std::string& name) {
  if (!InRoom() || name.empty()) return false;
  SceneInfo scene;
  scene.name = name;
  scene.serial = room_->scene.serial + 1;
  if (!offline_ && !Queue(LoadSceneMsg{scene})) return false;
  room_->scene = scene;
  return true;
}

bool Client::RaiseEvent(uint8_t code, const Value& payload, bool reliable) {
  if (!InRoom()) return false;
  if (offline_) return true;  // nobody else is there
  return Queue(RaiseEventMsg{code, payload}, reliable ? Channel::Reliable : Channel::Unreliable);
}

// ---- objects ----

uint32_t Client::AllocateViewId(bool roomOwned) {
  uint32_t base = roomOwned ? 0 : room_->localNumber * kViewsPerPlayer;
  uint32_t& next = nextViewIndex_[roomOwned ? 0 : 1];
  for (uint32_t tries = 0; tries + 1 < kViewsPerPlayer; ++tries) {
    // Cycles through 1 to kViewsPerPlayer - 1, wrapping from the last back to 1. Index 0 is left
    // out, so 0 can mean "no number". The search goes on from the last index, so a number just
    // freed is not reused at once.
    next = next % (kViewsPerPlayer - 1) + 1;
    uint32_t id = base + next;
    if (!room_->objects.count(id)) return id;
  }
  return 0;
}

// Returns the new object's view number, or 0 on failure. The object exists here before the server
// has answered; a refusal removes it again in the OperationFailedMsg handler.
uint32_t Client::CreateObject(const std::string& templateName, Vector3 position,
                              Quaternion rotation, const Value& data, bool roomOwned) {
  if (!InRoom() || templateName.empty()) return 0;
  uint32_t id = AllocateViewId(roomOwned);
  if (id == 0) {
    log_.Error("net: no free view number left");
    return 0;
  }
  ObjectInfo o;
  o.viewId = id;
  o.templateName = templateName;
  o.owner = roomOwned ? 0 : room_->localNumber;
  o.position = position;
  o.rotation = rotation;
  o.data = data;
  if (!offline_ && !Queue(CreateObjectMsg{o})) return 0;
  room_->objects[id] = std::move(o);
  return id;
}

bool Client::DestroyObject(uint32_t viewId) {
  // Erasing comes first, so an unknown number returns false and sends nothing.
  if (!InRoom() || !room_->objects.erase(viewId)) return false;
  if (offline_) return true;
  return Queue(DestroyObjectMsg{viewId});
}

bool Client::DestroyPlayerObjects(uint32_t player) {
  // Room-owned objects have owner 0, so player 0 would match all of them.
  if (!InRoom() || player == 0) return false;
  std::erase_if(room_->objects, [player](const auto& kv) { return kv.second.owner == player; });
  if (offline_) return true;
  return Queue(DestroyPlayerObjectsMsg{player});
}

bool Client::DestroyAllObjects() {
  if (!InRoom()) return false;
  room_->objects.clear();
  if (offline_) return true;
  return Queue(DestroyAllObjectsMsg{});
}

bool Client::SendStream(uint32_t viewId, const Value& data) {
  if (!InRoom()) return false;
  if (offline_) return true;
  return Queue(StreamMsg{viewId, data}, Channel::Unreliable);
}

// ---- server messages ----

void Client::Handle(const WelcomeMsg&) {
  if (link_ != Link::Connecting) return;
  link_ = Link::Welcomed;
  region_ = pendingRegion_;
  log_.Info("net: connected" + (region_.empty() ? std::string() : " to region " + region_));
  Notify([](ClientListener& l) { l.OnConnected(); });
  // link_ is checked again because a listener may have disconnected during OnConnected.
  if (rejoinAfterConnect_ && link_ == Link::Welcomed) {
    rejoinAfterConnect_ = false;
    RejoinRoom(lastRoomName_);
  }
}

// Pongs count for region probes, which read them in HandleTransportEvent; the overload is here for
// OnMessage's visit.
void Client::Handle(const PongMsg&) {}

void Client::Handle(const KickMsg& m) {
  log_.Info("net: the server closed the connection (" + std::string(DisconnectCauseName(m.cause)) +
            "): " + m.detail);
  // Set before the disconnect, so that a Disconnected event raised during that call reports the
  // kick's cause.
  kickCause_ = m.cause;
  if (connection_ != 0) endpoint_->Disconnect(connection_);
  Lost(m.cause);
}

void Client::Handle(const LobbyJoinedMsg&) {
  joiningLobby_ = false;
  // The confirmation may arrive after a room has been entered, which takes precedence over the
  // lobby.
  if (room_) return;
  inLobby_ = true;
  Notify([](ClientListener& l) { l.OnJoinedLobby(); });
}

void Client::Handle(const LobbyLeftMsg&) {
  inLobby_ = false;
  Notify([](ClientListener& l) { l.OnLeftLobby(); });
}

void Client::Handle(const RoomListMsg& m) {
  // A list still on its way when the lobby was left is dropped.
  if (!inLobby_) return;
  roomList_ = m.rooms;
  Notify([this](ClientListener& l) { l.OnRoomListUpdate(roomList_); });
}

// Replaces the whole room state with the server's snapshot, for a new room and a regained seat
// alike.
void Client::Handle(const RoomJoinedMsg& m) {
  pendingRoomOp_.reset();
  leaving_ = false;
  ClientRoom room;
  room.name = m.name;
  room.options = m.options;
  room.properties = m.properties;
  room.localNumber = m.localPlayer;
  room.host = m.host;
  room.scene = m.scene;
  for (const ActorInfo& a : m.players) {
    Player p;
    p.number = a.number;
    p.nickname = a.nickname;
    p.userId = a.userId;
    p.active = a.active;
    p.isLocal = a.number == m.localPlayer;
    p.properties = a.properties;
    room.players[a.number] = std::move(p);
  }
  for (const ObjectInfo& o : m.objects) room.objects[o.viewId] = o;
  room_ = std::move(room);
  lastRoomName_ = m.name;
  lastRejoinToken_ = m.rejoinToken;
  inLobby_ = false;
  joiningLobby_ = false;
  // Counts from an earlier room would hold back values in this one.
  pendingWrites_.clear();
  // A snapshot can already contain objects from this player's block; AllocateViewId skips numbers
  // in use, so starting over does not clash.
  nextViewIndex_[0] = nextViewIndex_[1] = 0;
  if (m.created) Notify([](ClientListener& l) { l.OnCreatedRoom(); });
  if (room_) Notify([](ClientListener& l) { l.OnJoinedRoom(); });
}

void Client::Handle(const OperationFailedMsg& m) {
  log_.Info("net: " + std::string(OpCodeName(m.op)) + " refused (" +
            std::string(ErrorCodeName(m.code)) + "): " + m.message);
  // The pending mark is cleared before the callback, so a listener can try another room from
  // within it. Room entry failures have callbacks of their own and return; the rest end in
  // OnOperationFailed.
  switch (m.op) {
    case OpCode::CreateRoom:
      pendingRoomOp_.reset();
      Notify([&](ClientListener& l) { l.OnCreateRoomFailed(m.code, m.message); });
      return;
    case OpCode::JoinRoom:
      pendingRoomOp_.reset();
      Notify([&](ClientListener& l) { l.OnJoinRoomFailed(m.code, m.message); });
      return;
    case OpCode::JoinRandom:
      pendingRoomOp_.reset();
      Notify([&](ClientListener& l) { l.OnJoinRandomFailed(m.code, m.message); });
      return;
    case OpCode::JoinLobby:
      joiningLobby_ = false;
      break;
    case OpCode::CreateObject:
      // The object was made here at once; the server has none, so neither do we.
      if (room_) room_->objects.erase(m.subject);
      break;
    default:
      break;
  }
  Notify([&](ClientListener& l) { l.OnOperationFailed(m.op, m.code, m.message); });
}

void Client::Handle(const RoomLeftMsg&) {
  if (!room_) return;
  room_.reset();
  leaving_ = false;
  pendingWrites_.clear();
  Notify([](ClientListener& l) { l.OnLeftRoom(); });
  // The OnLeftRoom callbacks may have disconnected or started another room operation, in which
  // case going back to the lobby would interfere.
  if (lobbyBeforeRoom_ && settings_.rejoinLobbyAfterRoom && link_ == Link::Welcomed && !room_ &&
      !pendingRoomOp_)
    JoinLobby();
}

void Client::Handle(const ActorJoinedMsg& m) {
  if (!room_ || leaving_) return;
  Player p;
  p.number = m.actor.number;
  p.nickname = m.actor.nickname;
  p.userId = m.actor.userId;
  p.active = true;
  p.properties = m.actor.properties;
  // Overwrites an existing entry, so a player who was kept as inactive becomes active again under
  // the same number.
  room_->players[p.number] = p;
  Notify([&](ClientListener& l) { l.OnPlayerEntered(p); });
}

void Client::Handle(const ActorLeftMsg& m) {
  if (!room_ || leaving_) return;
  auto it = room_->players.find(m.player);
  if (it == room_->players.end()) return;
  // Copied before the erase, as listeners get the player's data even when the entry is gone. An
  // inactive player keeps the entry and its properties.
  Player copy = it->second;
  copy.active = false;
  if (m.inactive) {
    it->second.active = false;
  } else {
    room_->players.erase(it);
  }
  Notify([&](ClientListener& l) { l.OnPlayerLeft(copy, m.inactive); });
}

void Client::Handle(const HostChangedMsg& m) {
  if (!room_ || leaving_) return;
  room_->host = m.host;
  Notify([&](ClientListener& l) { l.OnHostChanged(m.host); });
}

void Client::Handle(const PropertiesChangedMsg& m) {
  if (!room_ || leaving_) return;
  PropertyMap* props = nullptr;
  if (m.target == 0) {
    props = &room_->properties;
  } else if (auto it = room_->players.find(m.target); it != room_->players.end()) {
    props = &it->second.properties;
  }
  if (!props) return;
  // A key we wrote ourselves and whose echo is still on its way keeps our value: the server
  // applies our write after this one, so showing this value would step back and forth.
  bool ownEcho = m.source == room_->localNumber;
  for (const auto& [key, value] : m.values) {
    auto pending = pendingWrites_.find({m.target, key});
    if (pending != pendingWrites_.end()) {
      // Our last echo settles the key. After writing 5 and then 7 the count is 2: another player's
      // 3 is skipped, the echo of 5 lowers it to 1 and is skipped, and the echo of 7 reaches 0 and
      // is applied.
      if (ownEcho && --pending->second == 0) {
        pendingWrites_.erase(pending);
      } else {
        continue;
      }
    }
    if (value.IsNull()) {
      auto it = props->find(key);
      if (it != props->end()) props->erase(it);
    } else {
      (*props)[key] = value;
    }
  }
  if (m.target == 0) {
    Notify([&](ClientListener& l) { l.OnRoomPropertiesChanged(m.values, m.source); });
  } else if (const Player* p = room_->Find(m.target)) {
    Player copy = *p;
    Notify([&](ClientListener& l) { l.OnPlayerPropertiesChanged(copy, m.values, m.source); });
  }
}

void Client::Handle(const PropertiesRefusedMsg& m) {
  if (!room_ || leaving_) return;
  PropertyMap* props = nullptr;
  if (m.target == 0) {
    props = &room_->properties;
  } else if (auto it = room_->players.find(m.target); it != room_->players.end()) {
    props = &it->second.properties;
  }
  if (props) {
    // Put back the server's values of what we wrote ahead.
    for (const auto& [key, value] : m.current) {
      auto pending = pendingWrites_.find({m.target, key});
      if (pending != pendingWrites_.end()) {
        // A count above 0 means a later write of ours is still undecided, so its value stays. With
        // two writes pending, the first refusal leaves 1 and changes nothing; a second one
        // restores the server's value.
        if (--pending->second > 0) continue;
        pendingWrites_.erase(pending);
      }
      if (value.IsNull()) {
        auto it = props->find(key);
        if (it != props->end()) props->erase(it);
      } else {
        (*props)[key] = value;
      }
    }
  }
  Notify([&](ClientListener& l) { l.OnPropertiesFailed(m.target, m.code); });
}

void Client::Handle(const EventDataMsg& m) {
  if (!room_ || leaving_) return;
  Notify([&](ClientListener& l) { l.OnEvent(m.code, m.payload, m.sender); });
}

void Client::Handle(const ObjectCreatedMsg& m) {
  if (!room_ || leaving_) return;
  // Assigning by view number replaces an object already held instead of adding a second one.
  room_->objects[m.object.viewId] = m.object;
  Notify([&](ClientListener& l) { l.OnObjectCreated(m.object); });
}

void Client::Handle(const ObjectsDestroyedMsg& m) {
  if (!room_ || leaving_) return;
  // Numbers already erased by a local destroy are passed over without effect, though listeners
  // still get the full list.
  for (uint32_t id : m.viewIds) room_->objects.erase(id);
  Notify([&](ClientListener& l) { l.OnObjectsDestroyed(m.viewIds); });
}

void Client::Handle(const StreamDataMsg& m) {
  if (!room_ || leaving_) return;
  Notify([&](ClientListener& l) { l.OnStream(m.viewId, m.sender, m.data); });
}

void Client::Handle(const SceneChangedMsg& m) {
  if (!room_ || leaving_) return;
  room_->scene = m.scene;
  Notify([&](ClientListener& l) { l.OnSceneChanged(m.scene); });
}

// The server's flags replace those set ahead by SetRoomVisible and SetRoomOpen. No listener is
// called.
void Client::Handle(const RoomFlagsChangedMsg& m) {
  if (!room_ || leaving_) return;
  room_->options.visible = m.visible;
  room_->options.open = m.open;
}

void Client::Handle(const NicknameChangedMsg& m) {
  if (!room_ || leaving_) return;
  if (auto it = room_->players.find(m.player); it != room_->players.end())
    it->second.nickname = m.nickname;
}

}  // namespace romp::net
