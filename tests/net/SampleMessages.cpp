/*
 * Builds fixed values and protocol messages by hand, with no clock or random input, so two calls
 * give equal lists. Small builders in the unnamed namespace supply room options, property maps,
 * objects and actors, and both message lists draw on them, so a change to one builder shows up in
 * several messages. Messages with many fields are filled as locals first; the others are written
 * straight into the returned list, where each value goes to a field by its position.
 */
#include "SampleMessages.h"

#include <limits>

namespace romp::net::test {

// Pairs each value with a label, so a failing case can be named. The set leans on edges: both ends
// of the int32_t range, empty string, array and table, null alone and inside an array, and arrays
// nested three deep. The "string bytes" entry passes its length, 4, because a plain literal would
// end at the zero byte after "a".
std::vector<NamedValue> SampleValues() {
  ValueTable table;
  table.push_back({"a", Value(1)});
  table.push_back({"nested", Value(ValueArray{Value(true), Value("x")})});
  return {
      {"null", Value()},
      {"true", Value(true)},
      {"false", Value(false)},
      {"int zero", Value(0)},
      {"int max", Value(std::numeric_limits<int32_t>::max())},
      {"int min", Value(std::numeric_limits<int32_t>::min())},
      {"int negative", Value(-7)},
      {"float", Value(3.25f)},
      {"float negative tiny", Value(-1e-30f)},
      {"string", Value("Game-42")},
      {"string empty", Value("")},
      {"string bytes", Value(std::string("a\0b\xff", 4))},
      {"vector2", Value(Vector2{1.5f, -2})},
      {"vector3", Value(Vector3{1, 2, 3})},
      {"quaternion", Value(Quaternion{0, 0.7071f, 0, 0.7071f})},
      {"array empty", Value(ValueArray{})},
      {"array mixed", Value(ValueArray{Value(1), Value(2.5f), Value("s"), Value()})},
      {"table", Value(table)},
      {"table empty", Value(ValueTable{})},
      {"deep", Value(ValueArray{Value(ValueArray{Value(ValueArray{Value(1)})})})},
  };
}

namespace {
// Every flag is set explicitly, and visible and open differ, so swapping those two would show.
// "Block" is a lobby key without an initial value, which keeps the two lists from matching one to
// one.
RoomOptions SampleOptions() {
  RoomOptions o;
  o.maxPlayers = 4;
  o.playerTtlMs = 3000;
  o.publishUserIds = true;
  o.broadcastPropertyChanges = true;
  o.visible = false;
  o.open = true;
  o.lobbyKeys = {"Start", "Mode", "Block"};
  o.initialProperties = {{"Mode", Value(3)}, {"Start", Value(false)}};
  return o;
}

// "Gone" holds null, the value that removes a key when written, so the map mixes writes with a
// removal.
PropertyMap SampleProps() {
  return {{"Score", Value(12)}, {"NumbersLevelsInGame", Value("51")}, {"Gone", Value()}};
}

// View id and owner are taken as given and not checked against each other; the callers pass pairs
// such as 2001 with owner 2, or 7 with owner 0.
ObjectInfo SampleObject(uint32_t viewId, uint32_t owner) {
  ObjectInfo o;
  o.viewId = viewId;
  o.templateName = "PersFreeWalk";
  o.owner = owner;
  o.position = {1, 4, -1};
  o.rotation = {0, 1, 0, 0};
  o.data = Value(ValueArray{Value(5), Value("hat")});
  return o;
}

// Everything follows from the number: 2 gives "Noname2" and user id "1002". Number 3 is the one
// inactive actor, so the player list of the joined message holds both states.
ActorInfo SampleActor(uint32_t number) {
  ActorInfo a;
  a.number = number;
  a.nickname = "Noname" + std::to_string(number);
  a.userId = std::to_string(1000 + number);
  a.active = number != 3;
  a.properties = {{"NumberOfHero", Value(2)}, {"ReadyToStart", Value(false)}};
  return a;
}
}  // namespace

// The compare-and-set sample expects Score 11 and writes 12, with hasExpected set so that the
// expected map counts.
std::vector<ClientMessage> SampleClientMessages() {
  JoinRandomMsg random;
  random.expectedMaxPlayers = 7;
  random.expectedProperties = {{"Mode", Value(-2)}};
  random.matching = MatchingType::Serial;
  random.createIfNone = true;
  random.createName = "GAME-123";
  random.options = SampleOptions();
  SetPropertiesMsg cas;
  cas.target = 2;
  cas.values = SampleProps();
  cas.hasExpected = true;
  cas.expected = {{"Score", Value(11)}};
  cas.requestId = 99;
  SceneInfo scene;
  scene.number = 5;
  return {
      HelloMsg{kProtocolVersion, "1", "4711", "Noname17"},
      PingMsg{3, 123456789012ull},
      JoinLobbyMsg{},
      LeaveLobbyMsg{},
      CreateRoomMsg{"Game-12", SampleOptions()},
      JoinRoomMsg{"Game-12", true, SampleOptions(), 0xDEADBEEFCAFEull},
      random,
      LeaveRoomMsg{true},
      cas,
      RaiseEventMsg{124, Value(ValueArray{Value(3), Value(2001)})},
      CreateObjectMsg{SampleObject(2001, 2)},
      DestroyObjectMsg{2001},
      DestroyPlayerObjectsMsg{2},
      DestroyAllObjectsMsg{},
      StreamMsg{2001, Value(Vector3{1, 2, 3})},
      LoadSceneMsg{scene},
      SetRoomFlagsMsg{false, true},
      SetNicknameMsg{"Player 1"},
  };
}

// The two listed rooms contrast: one open with a seat left (3 of 4) and a property, one closed,
// full (7 of 7) and without properties. In the joined message the initial properties are cleared
// from the options, since the current ones travel in the message's own properties field.
std::vector<ServerMessage> SampleServerMessages() {
  RoomListMsg list;
  list.rooms.push_back(RoomListEntry{"Game-1", 3, 4, true, {{"Mode", Value(0)}}});
  list.rooms.push_back(RoomListEntry{"GAME-9", 7, 7, false, {}});
  RoomJoinedMsg joined;
  joined.created = false;
  joined.rejoined = true;
  joined.name = "Game-1";
  joined.options = SampleOptions();
  joined.options.initialProperties.clear();
  joined.properties = {{"Mode", Value(3)}, {"ServerTime", Value(0)}};
  joined.localPlayer = 2;
  joined.host = 1;
  joined.players = {SampleActor(1), SampleActor(2), SampleActor(3)};
  joined.scene.number = 5;
  joined.scene.serial = 2;
  joined.objects = {SampleObject(1001, 1), SampleObject(2001, 2)};
  joined.rejoinToken = 0x1234567890ABCDEFull;
  // This scene is given by name, while the joined message above gives its scene by number, so both
  // forms are covered.
  SceneInfo named;
  named.name = "SUPER Online";
  named.serial = 4;
  return {
      WelcomeMsg{17},
      PongMsg{3, 42},
      KickMsg{DisconnectCause::VersionMismatch, "game version 2, server serves 1"},
      LobbyJoinedMsg{},
      LobbyLeftMsg{},
      list,
      joined,
      OperationFailedMsg{OpCode::CreateObject, ErrorCode::NotHost, 5, "only the host"},
      RoomLeftMsg{},
      ActorJoinedMsg{SampleActor(4), true},
      ActorLeftMsg{4, true},
      HostChangedMsg{2},
      PropertiesChangedMsg{0, 2, SampleProps()},
      PropertiesRefusedMsg{1, 8, ErrorCode::NotAllowed, {{"Score", Value()}}},
      EventDataMsg{1, 3, Value(ValueArray{Value(2), Value(3001)})},
      ObjectCreatedMsg{SampleObject(7, 0)},
      ObjectsDestroyedMsg{{7, 2001, 3002}},
      StreamDataMsg{2001, 2, Value(Vector3{0.5f, 0, 9})},
      SceneChangedMsg{named},
      RoomFlagsChangedMsg{false, false},
      NicknameChangedMsg{2, "Noname88"},
  };
}

}  // namespace romp::net::test
