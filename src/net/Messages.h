/*
 * Defines the bodies of the protocol's messages and validates them in the same functions that
 * carry them. Each Serialize lists its fields once, in wire order, so changing an order, a type or
 * a condition changes the format for both sides. Fields go by reference because a reading stream
 * fills them; checks placed after the fields thus see decoded values when reading and the caller's
 * values when writing. A false result ends the chain and passes up through nested parts to the
 * codec, which also puts the kType byte before the body.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "net/Protocol.h"
#include "net/Value.h"
#include "net/ValueCodec.h"

// Every message of the protocol (PROTOCOL.md describes them) with its one Serialize function,
// used for writing, reading and measuring.
namespace romp::net {

// Carries an enum as one byte and accepts raw values below count: with a count of 3, 2 passes and
// 3 fails. The cast back to E comes after the check, so a byte out of range does not reach e.
template <class S, class E>
bool SerializeEnum(S& s, E& e, uint8_t count) {
  uint8_t raw = static_cast<uint8_t>(e);
  if (!s.U8(raw)) return false;
  if (raw >= count) return s.Fail("enum out of range");
  e = static_cast<E>(raw);
  return true;
}

// ---- shared parts ----

struct RoomOptions {
  // One byte, so a room can ask for at most 255 players.
  uint8_t maxPlayers = 0;    // 0: the server's maximum
  uint32_t playerTtlMs = 0;  // how long a dropped or inactive player keeps its seat
  bool publishUserIds = false;
  bool broadcastPropertyChanges = true;  // the writer gets its own change back too
  bool visible = true;
  bool open = true;
  std::vector<std::string> lobbyKeys;  // room properties shown in the lobby list
  PropertyMap initialProperties;       // room properties set at creation
  bool operator==(const RoomOptions&) const = default;
};

// Used by the create and join requests and by RoomJoinedMsg, so a change here alters all of them.
// The time-to-live is capped at 24 * 3600 * 1000 = 86,400,000 ms, which is one day. The lobby keys
// are bounded twice, by their number and by the length of each.
template <class S>
bool Serialize(S& s, RoomOptions& o) {
  const auto& l = s.Limits();
  return s.U8(o.maxPlayers) && s.VarU32(o.playerTtlMs, 24u * 3600u * 1000u) &&
         s.Bool(o.publishUserIds) && s.Bool(o.broadcastPropertyChanges) && s.Bool(o.visible) &&
         s.Bool(o.open) && SerializeStrings(s, o.lobbyKeys, l.maxLobbyKeys, l.maxKeyBytes) &&
         SerializeProperties(s, o.initialProperties);
}

// A scene is identified by its number or by its name. The defaults together form the "none" state.
struct SceneInfo {
  int32_t number = -1;  // build index; -1 when the scene is named or none is loaded
  std::string name;
  uint32_t serial = 0;  // counts the host's loads, so a reload of the same scene is seen
  // The serial plays no part: number -1 with an empty name is none whatever the serial, while
  // number 0 is a real scene even without a name.
  bool IsNone() const { return number < 0 && name.empty(); }
  bool operator==(const SceneInfo&) const = default;
};

// A scene of none passes here because a room may have no scene loaded when RoomJoinedMsg describes
// it. LoadSceneMsg, where none makes no sense, adds its own check.
template <class S>
bool Serialize(S& s, SceneInfo& sc) {
  if (!s.I32(sc.number) || !s.Str(sc.name, s.Limits().maxNameBytes) || !s.VarU32(sc.serial))
    return false;
  // -1 is the one negative number with a meaning, so -2 and below are refused.
  if (sc.number < -1) return s.Fail("scene number below -1");
  return true;
}

// Describes a networked object. The same layout serves the request to create it, the notice that
// it was created and the object list of RoomJoinedMsg.
struct ObjectInfo {
  uint32_t viewId = 0;
  std::string templateName;
  uint32_t owner = 0;  // player number; 0 = owned by the room
  Vector3 position;
  Quaternion rotation;
  Value data;  // optional creation data
  bool operator==(const ObjectInfo&) const = default;
};

// Owner 0 passes, as it stands for the room, but view number 0 and an empty template name do not.
// These two checks wait until the fields are through, since a reader has no values to test before
// that.
template <class S>
bool Serialize(S& s, ObjectInfo& o) {
  if (!s.VarU32(o.viewId) || !s.Str(o.templateName, s.Limits().maxNameBytes) ||
      !s.VarU32(o.owner, kMaxPlayerNumber) || !SerializeVector3(s, o.position) ||
      !SerializeQuaternion(s, o.rotation) || !SerializeValue(s, o.data))
    return false;
  if (o.viewId == 0) return s.Fail("view number 0");
  if (o.templateName.empty()) return s.Fail("empty template name");
  return true;
}

// One seat in a room, whether its player is active or the seat is merely being kept. RoomJoinedMsg
// lists the seats and ActorJoinedMsg adds one.
struct ActorInfo {
  uint32_t number = 0;
  std::string nickname;
  std::string userId;  // empty unless the room publishes user ids
  bool active = true;
  PropertyMap properties;
  bool operator==(const ActorInfo&) const = default;
};

template <class S>
bool Serialize(S& s, ActorInfo& a) {
  const auto& l = s.Limits();
  if (!s.VarU32(a.number, kMaxPlayerNumber) || !s.Str(a.nickname, l.maxNameBytes) ||
      !s.Str(a.userId, l.maxNameBytes) || !s.Bool(a.active) ||
      !SerializeProperties(s, a.properties))
    return false;
  // Elsewhere 0 in place of a player number stands for the room or for nobody (an object's owner,
  // a property target, the host), so a seat cannot have it.
  if (a.number == 0) return s.Fail("player number 0");
  return true;
}

struct RoomListEntry {
  std::string name;
  uint8_t playerCount = 0;
  uint8_t maxPlayers = 0;
  bool open = true;
  PropertyMap properties;  // the lobby-visible ones
  bool operator==(const RoomListEntry&) const = default;
};

// The counts are carried as they are; nothing here compares playerCount with maxPlayers.
template <class S>
bool Serialize(S& s, RoomListEntry& r) {
  return s.Str(r.name, s.Limits().maxNameBytes) && s.U8(r.playerCount) && s.U8(r.maxPlayers) &&
         s.Bool(r.open) && SerializeProperties(s, r.properties);
}

// ---- client to server ----

enum class MsgType : uint8_t {
  // client to server
  Hello = 1,
  // These values are the type byte on the wire, so both sides must agree on them and a used number
  // must keep its meaning. No type has 0, the value PeekType returns for an empty packet.
  Ping = 2,
  JoinLobby = 3,
  LeaveLobby = 4,
  CreateRoom = 5,
  JoinRoom = 6,
  JoinRandom = 7,
  LeaveRoom = 8,
  SetProperties = 9,
  RaiseEvent = 10,
  CreateObject = 11,
  DestroyObject = 12,
  DestroyPlayerObjects = 13,
  DestroyAllObjects = 14,
  Stream = 15,
  LoadScene = 16,
  SetRoomFlags = 17,
  SetNickname = 18,
  // server to client
  Welcome = 64,
  // Server messages count up from 64, which leaves 19 to 63 unassigned between the two directions.
  Pong = 65,
  Kick = 66,
  LobbyJoined = 67,
  LobbyLeft = 68,
  RoomList = 69,
  RoomJoined = 70,
  OperationFailed = 71,
  RoomLeft = 72,
  ActorJoined = 73,
  ActorLeft = 74,
  HostChanged = 75,
  PropertiesChanged = 76,
  PropertiesRefused = 77,
  EventData = 78,
  ObjectCreated = 79,
  ObjectsDestroyed = 80,
  StreamData = 81,
  SceneChanged = 82,
  RoomFlagsChanged = 83,
  NicknameChanged = 84,
};

struct HelloMsg {
  static constexpr MsgType kType = MsgType::Hello;
  // Starts as this build's own version, so a sender need not fill it in.
  uint16_t protocolVersion = kProtocolVersion;
  std::string gameVersion;
  std::string userId;
  std::string nickname;
  bool operator==(const HelloMsg&) const = default;
};
template <class S>
bool Serialize(S& s, HelloMsg& m) {
  // VarU32 works on 32 bits, so the 16-bit version passes through this copy. The cap of 0xFFFF
  // makes the cast back below lossless: 65,535 passes, while 65,536 is refused instead of wrapping
  // to 0.
  uint32_t pv = m.protocolVersion;
  const auto& l = s.Limits();
  if (!s.VarU32(pv, 0xFFFF) || !s.Str(m.gameVersion, l.maxNameBytes) ||
      !s.Str(m.userId, l.maxNameBytes) || !s.Str(m.nickname, l.maxNameBytes))
    return false;
  m.protocolVersion = static_cast<uint16_t>(pv);
  return true;
}

struct PingMsg {
  static constexpr MsgType kType = MsgType::Ping;
  uint32_t sequence = 0;
  uint64_t clientTime = 0;  // echoed back untouched; the client's own clock
  bool operator==(const PingMsg&) const = default;
};
template <class S>
bool Serialize(S& s, PingMsg& m) {
  return s.VarU32(m.sequence) && s.U64(m.clientTime);
}

// Has no fields: the request is its type byte and nothing more.
struct JoinLobbyMsg {
  static constexpr MsgType kType = MsgType::JoinLobby;
  bool operator==(const JoinLobbyMsg&) const = default;
};
// Succeeds without touching the stream. When decoding, the codec then demands the end of the data,
// so a body byte after the type makes the message fail.
template <class S>
bool Serialize(S&, JoinLobbyMsg&) {
  return true;
}

struct LeaveLobbyMsg {
  static constexpr MsgType kType = MsgType::LeaveLobby;
  bool operator==(const LeaveLobbyMsg&) const = default;
};
template <class S>
bool Serialize(S&, LeaveLobbyMsg&) {
  return true;
}

struct CreateRoomMsg {
  static constexpr MsgType kType = MsgType::CreateRoom;
  std::string name;
  RoomOptions options;
  bool operator==(const CreateRoomMsg&) const = default;
};
// The call for the options resolves to the RoomOptions overload above, so its limits apply here as
// well.
template <class S>
bool Serialize(S& s, CreateRoomMsg& m) {
  return s.Str(m.name, s.Limits().maxNameBytes) && Serialize(s, m.options);
}

struct JoinRoomMsg {
  static constexpr MsgType kType = MsgType::JoinRoom;
  std::string name;
  bool createIfMissing = false;
  RoomOptions options;       // used when created
  uint64_t rejoinToken = 0;  // non-zero: take back the kept seat this token was given for
  bool operator==(const JoinRoomMsg&) const = default;
};
// The options travel even when createIfMissing is false, so the layout does not depend on the flag
// and the token follows them in both cases.
template <class S>
bool Serialize(S& s, JoinRoomMsg& m) {
  return s.Str(m.name, s.Limits().maxNameBytes) && s.Bool(m.createIfMissing) &&
         Serialize(s, m.options) && s.U64(m.rejoinToken);
}

struct JoinRandomMsg {
  static constexpr MsgType kType = MsgType::JoinRandom;
  uint8_t expectedMaxPlayers = 0;  // 0: any
  PropertyMap expectedProperties;  // lobby-visible properties that must be equal
  MatchingType matching = MatchingType::FillRoom;
  bool createIfNone = false;
  std::string createName;  // empty: the server makes a name
  RoomOptions options;
  bool operator==(const JoinRandomMsg&) const = default;
};
// An unknown matching byte fails the whole message through SerializeEnum. As in JoinRoomMsg, the
// fields used for creation are present whether or not createIfNone is set.
template <class S>
bool Serialize(S& s, JoinRandomMsg& m) {
  return s.U8(m.expectedMaxPlayers) && SerializeProperties(s, m.expectedProperties) &&
         SerializeEnum(s, m.matching, kMatchingTypeCount) && s.Bool(m.createIfNone) &&
         s.Str(m.createName, s.Limits().maxNameBytes) && Serialize(s, m.options);
}

struct LeaveRoomMsg {
  static constexpr MsgType kType = MsgType::LeaveRoom;
  bool stayInactive = false;  // keep the seat for the room's player time-to-live
  bool operator==(const LeaveRoomMsg&) const = default;
};
template <class S>
bool Serialize(S& s, LeaveRoomMsg& m) {
  return s.Bool(m.stayInactive);
}

// Writes properties of the room or of one player, optionally on the condition that certain values
// still hold. PropertiesRefusedMsg carries a requestId too, by which a refusal can be matched to
// its request.
struct SetPropertiesMsg {
  static constexpr MsgType kType = MsgType::SetProperties;
  uint32_t target = 0;  // 0: the room; otherwise a player number
  PropertyMap values;   // null removes the key
  // Kept apart from expected being empty: a set flag with an empty map is valid and is a different
  // message from a cleared flag.
  bool hasExpected = false;
  PropertyMap expected;  // compare-and-set: applied only if these still hold (null = absent)
  uint32_t requestId = 0;
  bool operator==(const SetPropertiesMsg&) const = default;
};
// The layout varies: expected is on the wire just when the flag is set, and otherwise requestId
// follows the flag directly. Reader and writer both branch on hasExpected, so it has to come
// before the map.
template <class S>
bool Serialize(S& s, SetPropertiesMsg& m) {
  if (!s.VarU32(m.target, kMaxPlayerNumber) || !SerializeProperties(s, m.values) ||
      !s.Bool(m.hasExpected))
    return false;
  if (m.hasExpected && !SerializeProperties(s, m.expected)) return false;
  // Catches a sender that filled expected but left the flag off. The map would not be sent and the
  // write would become unconditional, so encoding fails instead. A decoded message starts out with
  // an empty map and does not trip this.
  if (!m.hasExpected && !m.expected.empty()) return s.Fail("expected values without flag");
  if (!s.VarU32(m.requestId)) return false;
  // By now a writer has already put out the fields. That does no harm in EncodeMessage, which cuts
  // its buffer back to the starting size on failure.
  if (m.values.empty()) return s.Fail("no properties");
  return true;
}

struct RaiseEventMsg {
  static constexpr MsgType kType = MsgType::RaiseEvent;
  // Every value from 0 to 255 passes here; the protocol layer gives none of them a special
  // meaning.
  uint8_t code = 0;
  Value payload;
  bool operator==(const RaiseEventMsg&) const = default;
};
template <class S>
bool Serialize(S& s, RaiseEventMsg& m) {
  return s.U8(m.code) && SerializeValue(s, m.payload);
}

struct CreateObjectMsg {
  static constexpr MsgType kType = MsgType::CreateObject;
  ObjectInfo object;  // owner: 0 asks for a room-owned object, else must be the sender
  bool operator==(const CreateObjectMsg&) const = default;
};
// ObjectInfo refuses view number 0, so the sender must have picked a number before it encodes the
// request. The rule about the owner is not checked here, because the stream does not know who the
// sender is.
template <class S>
bool Serialize(S& s, CreateObjectMsg& m) {
  return Serialize(s, m.object);
}

struct DestroyObjectMsg {
  static constexpr MsgType kType = MsgType::DestroyObject;
  uint32_t viewId = 0;
  bool operator==(const DestroyObjectMsg&) const = default;
};
// View number 0 is refused in each message that names a view, so a forgotten default is caught
// while encoding.
template <class S>
bool Serialize(S& s, DestroyObjectMsg& m) {
  if (!s.VarU32(m.viewId)) return false;
  if (m.viewId == 0) return s.Fail("view number 0");
  return true;
}

struct DestroyPlayerObjectsMsg {
  static constexpr MsgType kType = MsgType::DestroyPlayerObjects;
  uint32_t player = 0;
  bool operator==(const DestroyPlayerObjectsMsg&) const = default;
};
// Player 0 is refused because an object with owner 0 belongs to the room; this request addresses
// the objects of a player.
template <class S>
bool Serialize(S& s, DestroyPlayerObjectsMsg& m) {
  if (!s.VarU32(m.player, kMaxPlayerNumber)) return false;
  if (m.player == 0) return s.Fail("player number 0");
  return true;
}

struct DestroyAllObjectsMsg {
  static constexpr MsgType kType = MsgType::DestroyAllObjects;
  bool operator==(const DestroyAllObjectsMsg&) const = default;
};
// With no body there is nothing to validate here, so any question of who may ask for this has to
// be settled after decoding.
template <class S>
bool Serialize(S&, DestroyAllObjectsMsg&) {
  return true;
}

// Carries no sender. StreamDataMsg, its counterpart towards the clients, adds one.
struct StreamMsg {
  static constexpr MsgType kType = MsgType::Stream;
  uint32_t viewId = 0;
  Value data;
  bool operator==(const StreamMsg&) const = default;
};
// The view number is tested after the data, so if both are bad the reported error is the one from
// the data.
template <class S>
bool Serialize(S& s, StreamMsg& m) {
  if (!s.VarU32(m.viewId) || !SerializeValue(s, m.data)) return false;
  if (m.viewId == 0) return s.Fail("view number 0");
  return true;
}

struct LoadSceneMsg {
  static constexpr MsgType kType = MsgType::LoadScene;
  SceneInfo scene;  // the serial is the server's to set; what the client sends is ignored
  bool operator==(const LoadSceneMsg&) const = default;
};
// Number -1 with an empty name is refused. Number 0 with an empty name passes, and so does -1 with
// a name.
template <class S>
bool Serialize(S& s, LoadSceneMsg& m) {
  if (!Serialize(s, m.scene)) return false;
  if (m.scene.IsNone()) return s.Fail("no scene given");
  return true;
}

// Both flags travel each time, so changing one means sending the present value of the other as
// well; one left at its default is sent as true.
struct SetRoomFlagsMsg {
  static constexpr MsgType kType = MsgType::SetRoomFlags;
  bool visible = true;
  bool open = true;
  bool operator==(const SetRoomFlagsMsg&) const = default;
};
template <class S>
bool Serialize(S& s, SetRoomFlagsMsg& m) {
  return s.Bool(m.visible) && s.Bool(m.open);
}

struct SetNicknameMsg {
  static constexpr MsgType kType = MsgType::SetNickname;
  std::string nickname;
  bool operator==(const SetNicknameMsg&) const = default;
};
// Names no player, since the request concerns the sender; NicknameChangedMsg adds the number for
// the clients.
template <class S>
bool Serialize(S& s, SetNicknameMsg& m) {
  return s.Str(m.nickname, s.Limits().maxNameBytes);
}

// ---- server to client ----

struct WelcomeMsg {
  static constexpr MsgType kType = MsgType::Welcome;
  uint32_t sessionId = 0;
  bool operator==(const WelcomeMsg&) const = default;
};
template <class S>
bool Serialize(S& s, WelcomeMsg& m) {
  return s.VarU32(m.sessionId);
}

// Has the fields of PingMsg in the same order. As clientTime is the client's own clock, the client
// can subtract it from its present time without any clock agreement: sent at 1000 and answered at
// 1040 gives a round trip of 40.
struct PongMsg {
  static constexpr MsgType kType = MsgType::Pong;
  uint32_t sequence = 0;
  uint64_t clientTime = 0;
  bool operator==(const PongMsg&) const = default;
};
template <class S>
bool Serialize(S& s, PongMsg& m) {
  return s.VarU32(m.sequence) && s.U64(m.clientTime);
}

struct KickMsg {
  static constexpr MsgType kType = MsgType::Kick;
  DisconnectCause cause = DisconnectCause::ServerClosed;
  std::string detail;
  bool operator==(const KickMsg&) const = default;
};
// The detail is held to the general string limit, not to the name limit used for nicknames and
// room names.
template <class S>
bool Serialize(S& s, KickMsg& m) {
  return SerializeEnum(s, m.cause, kDisconnectCauseCount) &&
         s.Str(m.detail, s.Limits().maxStringBytes);
}

struct LobbyJoinedMsg {
  static constexpr MsgType kType = MsgType::LobbyJoined;
  bool operator==(const LobbyJoinedMsg&) const = default;
};
template <class S>
bool Serialize(S&, LobbyJoinedMsg&) {
  return true;
}

struct LobbyLeftMsg {
  static constexpr MsgType kType = MsgType::LobbyLeft;
  bool operator==(const LobbyLeftMsg&) const = default;
};
template <class S>
bool Serialize(S&, LobbyLeftMsg&) {
  return true;
}

struct RoomListMsg {
  static constexpr MsgType kType = MsgType::RoomList;
  std::vector<RoomListEntry> rooms;  // the whole list, in room creation order
  bool operator==(const RoomListMsg&) const = default;
};
// The entries go through the RoomListEntry overload, and the limit bounds how many there may be.
template <class S>
bool Serialize(S& s, RoomListMsg& m) {
  return SerializeList(s, m.rooms, s.Limits().maxRoomListEntries);
}

// A snapshot of the room for a player who has just entered: its settings, properties, seats, scene
// and objects. Later changes have messages of their own, such as ActorJoinedMsg and
// ObjectCreatedMsg.
struct RoomJoinedMsg {
  static constexpr MsgType kType = MsgType::RoomJoined;
  bool created = false;
  bool rejoined = false;
  std::string name;
  RoomOptions options;  // initialProperties left empty: the current ones are in properties
  PropertyMap properties;
  uint32_t localPlayer = 0;
  uint32_t host = 0;
  std::vector<ActorInfo> players;  // every seat, in player number order, the local one included
  SceneInfo scene;
  std::vector<ObjectInfo> objects;  // in view number order
  uint64_t rejoinToken = 0;
  bool operator==(const RoomJoinedMsg&) const = default;
};
// Besides the limits of each field, this checks how the parts fit together: both lists are in
// strictly rising order and the local player has a seat. Code that handles a decoded message can
// rely on that.
template <class S>
bool Serialize(S& s, RoomJoinedMsg& m) {
  const auto& l = s.Limits();
  if (!s.Bool(m.created) || !s.Bool(m.rejoined) || !s.Str(m.name, l.maxNameBytes) ||
      !Serialize(s, m.options) || !SerializeProperties(s, m.properties) ||
      !s.VarU32(m.localPlayer, kMaxPlayerNumber) || !s.VarU32(m.host, kMaxPlayerNumber) ||
      !SerializeList(s, m.players, l.maxActorsInRoom) || !Serialize(s, m.scene) ||
      !SerializeList(s, m.objects, l.maxObjectsInRoom) || !s.U64(m.rejoinToken))
    return false;
  // The host gets no such check, because 0 there means that no active player is left to be host.
  if (m.localPlayer == 0) return s.Fail("local player number 0");
  bool found = false;
  for (size_t i = 0; i < m.players.size(); ++i) {
    // Using <= also catches duplicates: 1, 3, 3 fails at i = 2, just as 1, 3, 2 does. Gaps are
    // fine, so 1, 4 passes.
    if (i > 0 && m.players[i].number <= m.players[i - 1].number)
      return s.Fail("players not in number order");
    if (m.players[i].number == m.localPlayer) found = true;
  }
  // This refuses an empty player list too, as found then stays false.
  if (!found) return s.Fail("local player not among the players");
  // Starts at 1 because each object is compared with the one before it, so an empty list or a
  // single object passes. A strictly rising order also means that no view number appears twice.
  for (size_t i = 1; i < m.objects.size(); ++i)
    if (m.objects[i].viewId <= m.objects[i - 1].viewId)
      return s.Fail("objects not in view number order");
  return true;
}

struct OperationFailedMsg {
  static constexpr MsgType kType = MsgType::OperationFailed;
  OpCode op = OpCode::JoinRoom;
  // This default is refused by Serialize, so a sender must put a real error code here before
  // encoding.
  ErrorCode code = ErrorCode::Ok;
  uint32_t subject = 0;  // the view number of an object operation, else 0
  std::string message;
  bool operator==(const OperationFailedMsg&) const = default;
};
// Both enums are range-checked while they are read, so op and code hold values below their counts
// by the time code is compared with Ok.
template <class S>
bool Serialize(S& s, OperationFailedMsg& m) {
  if (!SerializeEnum(s, m.op, kOpCodeCount) || !SerializeEnum(s, m.code, kErrorCodeCount) ||
      !s.VarU32(m.subject) || !s.Str(m.message, s.Limits().maxStringBytes))
    return false;
  if (m.code == ErrorCode::Ok) return s.Fail("failure with code Ok");
  return true;
}

struct RoomLeftMsg {
  static constexpr MsgType kType = MsgType::RoomLeft;
  bool operator==(const RoomLeftMsg&) const = default;
};
template <class S>
bool Serialize(S&, RoomLeftMsg&) {
  return true;
}

struct ActorJoinedMsg {
  static constexpr MsgType kType = MsgType::ActorJoined;
  ActorInfo actor;
  bool rejoined = false;
  bool operator==(const ActorJoinedMsg&) const = default;
};
// The seat's own checks apply, so a joining player has a number other than 0. The flag
// distinguishes a returning player from a new one.
template <class S>
bool Serialize(S& s, ActorJoinedMsg& m) {
  return Serialize(s, m.actor) && s.Bool(m.rejoined);
}

struct ActorLeftMsg {
  static constexpr MsgType kType = MsgType::ActorLeft;
  uint32_t player = 0;
  bool inactive = false;  // true: the seat is kept for the time-to-live
  bool operator==(const ActorLeftMsg&) const = default;
};
// Either value of inactive is valid, but the player must be named: 0 would leave the receiver
// without a seat to remove or keep.
template <class S>
bool Serialize(S& s, ActorLeftMsg& m) {
  if (!s.VarU32(m.player, kMaxPlayerNumber) || !s.Bool(m.inactive)) return false;
  if (m.player == 0) return s.Fail("player number 0");
  return true;
}

struct HostChangedMsg {
  static constexpr MsgType kType = MsgType::HostChanged;
  uint32_t host = 0;  // 0: no active player is left to be host
  bool operator==(const HostChangedMsg&) const = default;
};
// There is no check for 0 as in the messages about a single player, because 0 is a valid state
// here.
template <class S>
bool Serialize(S& s, HostChangedMsg& m) {
  return s.VarU32(m.host, kMaxPlayerNumber);
}

struct PropertiesChangedMsg {
  static constexpr MsgType kType = MsgType::PropertiesChanged;
  uint32_t target = 0;  // 0: the room
  uint32_t source = 0;  // the writer
  PropertyMap values;   // as written; null = removed
  bool operator==(const PropertiesChangedMsg&) const = default;
};
// Looser than SetPropertiesMsg: an empty map and a source of 0 both pass. A receiver should not
// assume a player behind each change.
template <class S>
bool Serialize(S& s, PropertiesChangedMsg& m) {
  return s.VarU32(m.target, kMaxPlayerNumber) && s.VarU32(m.source, kMaxPlayerNumber) &&
         SerializeProperties(s, m.values);
}

struct PropertiesRefusedMsg {
  static constexpr MsgType kType = MsgType::PropertiesRefused;
  uint32_t target = 0;
  uint32_t requestId = 0;
  // Unlike the default in OperationFailedMsg, this one passes the check, so a sender that leaves
  // it reports NotAllowed.
  ErrorCode code = ErrorCode::NotAllowed;
  PropertyMap current;  // the server's values of the refused keys (null = absent)
  bool operator==(const PropertiesRefusedMsg&) const = default;
};
// Target 0 is let through, as it means the room here just as in SetPropertiesMsg. Code Ok is
// refused because it would contradict the message.
template <class S>
bool Serialize(S& s, PropertiesRefusedMsg& m) {
  if (!s.VarU32(m.target, kMaxPlayerNumber) || !s.VarU32(m.requestId) ||
      !SerializeEnum(s, m.code, kErrorCodeCount) || !SerializeProperties(s, m.current))
    return false;
  if (m.code == ErrorCode::Ok) return s.Fail("refusal with code Ok");
  return true;
}

struct EventDataMsg {
  static constexpr MsgType kType = MsgType::EventData;
  uint8_t code = 0;
  uint32_t sender = 0;
  Value payload;
  bool operator==(const EventDataMsg&) const = default;
};
// The sender must be a player, so 0 is refused; the code and the payload are carried as in
// RaiseEventMsg.
template <class S>
bool Serialize(S& s, EventDataMsg& m) {
  if (!s.U8(m.code) || !s.VarU32(m.sender, kMaxPlayerNumber) || !SerializeValue(s, m.payload))
    return false;
  if (m.sender == 0) return s.Fail("sender 0");
  return true;
}

struct ObjectCreatedMsg {
  static constexpr MsgType kType = MsgType::ObjectCreated;
  ObjectInfo object;
  bool operator==(const ObjectCreatedMsg&) const = default;
};
template <class S>
bool Serialize(S& s, ObjectCreatedMsg& m) {
  return Serialize(s, m.object);
}

struct ObjectsDestroyedMsg {
  static constexpr MsgType kType = MsgType::ObjectsDestroyed;
  std::vector<uint32_t> viewIds;
  bool operator==(const ObjectsDestroyedMsg&) const = default;
};
// The list is written out by hand: a count, then each view number. An empty list passes, and the
// order is not checked, unlike that of the objects in RoomJoinedMsg.
template <class S>
bool Serialize(S& s, ObjectsDestroyedMsg& m) {
  uint32_t n = static_cast<uint32_t>(m.viewIds.size());
  // When writing, n is the size of the caller's list; when reading, it is replaced by the count on
  // the wire. Checking it against the room's limit first keeps a huge claimed count from sizing
  // the vector below.
  if (!s.Count(n, s.Limits().maxObjectsInRoom)) return false;
  // Makes room for the loop to read into. For a writer or measurer this line is not compiled in,
  // as it would overwrite the caller's numbers with zeros.
  if constexpr (S::kReading) m.viewIds.assign(n, 0);
  for (auto& id : m.viewIds) {
    if (!s.VarU32(id)) return false;
    if (id == 0) return s.Fail("view number 0");
  }
  return true;
}

struct StreamDataMsg {
  static constexpr MsgType kType = MsgType::StreamData;
  uint32_t viewId = 0;
  uint32_t sender = 0;
  Value data;
  bool operator==(const StreamDataMsg&) const = default;
};
// Here a sender of 0 passes, unlike in EventDataMsg; the view number is what must not be 0.
template <class S>
bool Serialize(S& s, StreamDataMsg& m) {
  if (!s.VarU32(m.viewId) || !s.VarU32(m.sender, kMaxPlayerNumber) || !SerializeValue(s, m.data))
    return false;
  if (m.viewId == 0) return s.Fail("view number 0");
  return true;
}

struct SceneChangedMsg {
  static constexpr MsgType kType = MsgType::SceneChanged;
  SceneInfo scene;
  bool operator==(const SceneChangedMsg&) const = default;
};
// Takes a scene of none, unlike LoadSceneMsg, so a receiver has to test IsNone itself before it
// acts on the number or name.
template <class S>
bool Serialize(S& s, SceneChangedMsg& m) {
  return Serialize(s, m.scene);
}

struct RoomFlagsChangedMsg {
  static constexpr MsgType kType = MsgType::RoomFlagsChanged;
  bool visible = true;
  bool open = true;
  bool operator==(const RoomFlagsChangedMsg&) const = default;
};
// Like the request, it holds the state of both flags and does not say which of them changed.
template <class S>
bool Serialize(S& s, RoomFlagsChangedMsg& m) {
  return s.Bool(m.visible) && s.Bool(m.open);
}

struct NicknameChangedMsg {
  static constexpr MsgType kType = MsgType::NicknameChanged;
  uint32_t player = 0;
  std::string nickname;
  bool operator==(const NicknameChangedMsg&) const = default;
};
// The nickname may be empty as far as this function checks, but the player number may not be 0,
// since the receiver needs to know whose name it is.
template <class S>
bool Serialize(S& s, NicknameChangedMsg& m) {
  if (!s.VarU32(m.player, kMaxPlayerNumber) || !s.Str(m.nickname, s.Limits().maxNameBytes))
    return false;
  if (m.player == 0) return s.Fail("player number 0");
  return true;
}

// What a server reads and what a client reads. The decoder refuses a message of the other
// direction as an unknown type.
using ClientMessage =
    std::variant<HelloMsg, PingMsg, JoinLobbyMsg, LeaveLobbyMsg, CreateRoomMsg, JoinRoomMsg,
                 JoinRandomMsg, LeaveRoomMsg, SetPropertiesMsg, RaiseEventMsg, CreateObjectMsg,
                 DestroyObjectMsg, DestroyPlayerObjectsMsg, DestroyAllObjectsMsg, StreamMsg,
                 LoadSceneMsg, SetRoomFlagsMsg, SetNicknameMsg>;

using ServerMessage =
    std::variant<WelcomeMsg, PongMsg, KickMsg, LobbyJoinedMsg, LobbyLeftMsg, RoomListMsg,
                 RoomJoinedMsg, OperationFailedMsg, RoomLeftMsg, ActorJoinedMsg, ActorLeftMsg,
                 HostChangedMsg, PropertiesChangedMsg, PropertiesRefusedMsg, EventDataMsg,
                 ObjectCreatedMsg, ObjectsDestroyedMsg, StreamDataMsg, SceneChangedMsg,
                 RoomFlagsChangedMsg, NicknameChangedMsg>;

}  // namespace romp::net
