// One test per receiver obligation of src/net/PROTOCOL.md ("What a receiver does with bad
// input", then the order of a host's departure), numbered as there.

#include <gtest/gtest.h>

#include <algorithm>

#include "NetTestWorld.h"
#include "SampleMessages.h"
#include "net/MessageCodec.h"
#include "net/PacketBuilder.h"
#include "net/PacketReader.h"

namespace romp::net::test {
namespace {

// The limits both decode helpers and RawPeer judge by. A test that tunes the server's own limits
// does so through ServerSettings and leaves these alone.
const WireLimits kLimits;

// Limits loose enough to encode what the strict ones must refuse.
WireLimits Loose() {
  WireLimits l;
  l.maxClientMessageBytes = l.maxServerMessageBytes = 1u << 30;
  l.maxStringBytes = l.maxKeyBytes = l.maxNameBytes = 1u << 20;
  l.maxDepth = l.maxElements = l.maxProperties = l.maxLobbyKeys = 1u << 20;
  l.maxRoomListEntries = l.maxActorsInRoom = l.maxObjectsInRoom = 1u << 20;
  return l;
}

// Writes every field without the structural checks a real sender applies (they come last
// in each Serialize, so all the bytes are there).
template <class M>
std::vector<uint8_t> EncodeUnchecked(const M& m) {
  // The type byte goes first, as in any encoded message. Serialize's outcome is not looked at, so
  // a message that breaks a structural rule still yields its full bytes.
  std::vector<uint8_t> bytes;
  WireLimits loose = Loose();
  WireWriter w(bytes, loose);
  uint8_t type = static_cast<uint8_t>(M::kType);
  w.U8(type);
  Serialize(w, const_cast<M&>(m));
  return bytes;
}

// Goes through EncodeMessage, so a message that breaks a structural rule fails the test here and
// prints the reason; such messages need EncodeUnchecked. The loose default limits let oversized
// fields through, which leaves the refusal to the receiver under test.
template <class M>
std::vector<uint8_t> Encode(const M& m, const WireLimits& limits = Loose()) {
  std::vector<uint8_t> bytes;
  const char* why = nullptr;
  EXPECT_TRUE(EncodeMessage(m, bytes, limits, &why)) << why;
  return bytes;
}

// Runs the decoder alone, with no server behind it. A true result means the bytes are well formed,
// not that a server would grant the request.
bool ServerAccepts(std::span<const uint8_t> bytes) {
  ClientMessage m;
  return DecodeClientMessage(bytes, kLimits, m);
}

bool ClientAccepts(std::span<const uint8_t> bytes) {
  ServerMessage m;
  return DecodeServerMessage(bytes, kLimits, m);
}

// A peer that speaks raw bytes to the server, as a hostile client would.
class RawPeer {
 public:
  // The ticker captures this peer's address, so a RawPeer must stay where it was built. The world
  // must be declared first, because the peer uses it again when it is destroyed. The wait's result
  // is not checked: if the connection never comes up, connected stays false and the test's later
  // waits run out.
  RawPeer(NetTestWorld& w, const std::string& name) : w_(w) {
    endpoint_ = w.Network().CreateEndpoint(name);
    connection_ = endpoint_->Connect(NetTestWorld::kServerAddress);
    w.tickers.push_back([this](double) { Pump(); });
    w.RunUntil([this] { return connected; });
  }
  // Clears the whole ticker list, not just this peer's entry, so peers that share a world should
  // go out of scope together, as they do at the end of each test here.
  ~RawPeer() { w_.tickers.clear(); }

  void Pump() {
    endpoint_->Poll([this](const TransportEvent& ev) {
      if (ev.type == TransportEventType::Connected) connected = true;
      if (ev.type == TransportEventType::Disconnected) closed = true;
      if (ev.type != TransportEventType::Received) return;
      // One packet can carry several frames. Each frame that decodes is appended to got in wire
      // order, which the ordering checks rely on; one that does not decode is skipped.
      PacketReader r(ev.data, kLimits.maxServerMessageBytes);
      std::span<const uint8_t> frame;
      while (r.Next(frame)) {
        ServerMessage m;
        if (DecodeServerMessage(frame, kLimits, m)) got.push_back(std::move(m));
      }
    });
  }
  void SendPacket(std::span<const uint8_t> packet, Channel channel = Channel::Reliable) {
    endpoint_->Send(connection_, channel, packet);
  }
  // Frames one encoded message (valid or not) as a packet of its own.
  void SendMessage(std::span<const uint8_t> message) {
    PacketBuilder b;
    b.AddEncoded(message);
    SendPacket(b.Data());
  }
  template <class M>
  void Send(const M& m) {
    SendMessage(Encode(m));
  }
  // Uses one string as both user id and nickname. It waits for a count of exactly one Welcome, so
  // it suits a peer that has not been greeted yet.
  void Hello(const std::string& user) {
    Send(HelloMsg{kProtocolVersion, "1", user, user});
    w_.RunUntil([this] { return Count<WelcomeMsg>() == 1; });
  }
  template <class M>
  size_t Count() const {
    size_t n = 0;
    for (const auto& m : got) n += std::holds_alternative<M>(m);
    return n;
  }
  template <class M>
  const M* Last() const {
    // Searches from the newest message back. The pointer leads into got, so it must not be kept
    // across a Step, during which Pump may append and move the elements.
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (auto* m = std::get_if<M>(&*it)) return m;
    return nullptr;
  }
  DisconnectCause KickCause() const {
    const KickMsg* k = Last<KickMsg>();
    // None means that no kick message arrived, which is different from the connection being
    // closed.
    return k ? k->cause : DisconnectCause::None;
  }

  bool connected = false;
  bool closed = false;
  std::vector<ServerMessage> got;

 private:
  NetTestWorld& w_;
  std::unique_ptr<Endpoint> endpoint_;
  ConnectionId connection_ = 0;
};

TEST(ReceiverObligations, O01_UnknownTypeOrTheOtherDirectionIsDropped) {
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{0}));
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{200}));
  EXPECT_FALSE(ClientAccepts(std::vector<uint8_t>{63}));
  // These two are well formed but travel the wrong way: Welcome goes from server to client and
  // JoinLobby from client to server.
  EXPECT_FALSE(ServerAccepts(Encode(WelcomeMsg{1})));
  EXPECT_FALSE(ClientAccepts(Encode(JoinLobbyMsg{})));
}

TEST(ReceiverObligations, O02_TruncatedMessageIsDropped) {
  // Every proper prefix of every sample fails, in both directions.
  for (const auto& msg : SampleClientMessages())
    std::visit(
        [](const auto& m) {
          // Encoding with the strict limits also proves that each sample fits them, so a refusal
          // comes from the cut. The loop starts at 0 bytes, the empty message, and stops one byte
          // short of the whole.
          auto bytes = Encode(m, kLimits);
          for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(ServerAccepts(std::span(bytes.data(), n)))
                << "type " << int(m.kType) << " cut at " << n;
        },
        msg);
  for (const auto& msg : SampleServerMessages())
    std::visit(
        [](const auto& m) {
          auto bytes = Encode(m, kLimits);
          for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_FALSE(ClientAccepts(std::span(bytes.data(), n)))
                << "type " << int(m.kType) << " cut at " << n;
        },
        msg);
}

TEST(ReceiverObligations, O03_StrayBytesAfterTheMessageAreDropped) {
  // A decoder must use up its input exactly: one extra byte after a complete message is enough to
  // refuse it, whatever the byte's value.
  auto bytes = Encode(JoinLobbyMsg{});
  bytes.push_back(0);
  EXPECT_FALSE(ServerAccepts(bytes));
  auto pong = Encode(PongMsg{1, 2});
  pong.push_back(7);
  EXPECT_FALSE(ClientAccepts(pong));
}

TEST(ReceiverObligations, O04_MessageOverTheSizeLimitIsDropped) {
  // Within every field limit but over the message limit as a whole.
  ValueArray big;
  // A thousand strings of 20 characters make 20,000 bytes of text before any tags or lengths. The
  // assertion below keeps the test meaningful if the message limit is ever raised past that.
  for (int i = 0; i < 1000; ++i) big.push_back(Value(std::string(20, 'x')));
  auto bytes = Encode(RaiseEventMsg{1, Value(big)});
  ASSERT_GT(bytes.size(), kLimits.maxClientMessageBytes);
  EXPECT_FALSE(ServerAccepts(bytes));
}

TEST(ReceiverObligations, O05_StringOrCountOverItsLimitOrOverTheBytesLeftIsDropped) {
  // The pair pins the boundary: a nickname of 65 bytes is refused and one of 64 is accepted.
  EXPECT_FALSE(ServerAccepts(Encode(HelloMsg{kProtocolVersion, "1", "u", std::string(65, 'n')})));
  EXPECT_TRUE(ServerAccepts(Encode(HelloMsg{kProtocolVersion, "1", "u", std::string(64, 'n')})));
  // One element over the limit. The raw cases below need no large input: the first claims 100
  // items with one byte left, the second a string of 10 bytes with one left.
  ValueArray many(kLimits.maxElements + 1, Value());
  EXPECT_FALSE(ServerAccepts(Encode(RaiseEventMsg{1, Value(many)})));
  // A count that claims more items than bytes are left.
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{10, 1, 8, 100, 0}));
  // A string length past the end.
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{18, 10, 'a'}));
}

TEST(ReceiverObligations, O06_VarintOverflowOrNumberOverItsMaximumIsDropped) {
  // A 32-bit varint carries seven bits per byte and so needs at most five bytes; this one runs on
  // to a sixth.
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{12, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}));
  // Five bytes is a legal length, but the first four give 28 bits and 0x1F adds five more, making
  // 33. The largest fifth byte that fits 32 bits is 0x0F.
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{12, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}));
  // The number fits 32 bits and is a valid varint, so only the field's own maximum can refuse it.
  std::vector<uint8_t> over{13};
  WireWriter w(over, kLimits);
  uint32_t number = kMaxPlayerNumber + 1;
  w.VarU32(number);
  EXPECT_FALSE(ServerAccepts(over));
  HelloMsg hello{kProtocolVersion, "1", "u", "n"};
  auto bytes = Encode(hello);
  bytes[1] = 0xFF;  // protocol version varint now runs past 65535
  // The version's bytes become FF FF 7F, which is 21 one bits or 2097151. The rest of the hello is
  // untouched, so only the range check can fail.
  bytes.insert(bytes.begin() + 2, {0xFF, 0x7F});
  EXPECT_FALSE(ServerAccepts(bytes));
}

TEST(ReceiverObligations, O07_BadBoolOrEnumIsDropped) {
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{8, 2}));  // LeaveRoom stayInactive = 2
  EXPECT_TRUE(ServerAccepts(std::vector<uint8_t>{8, 1}));
  auto kick = Encode(KickMsg{DisconnectCause::Timeout, ""});
  // Byte 0 is the type, so the cause is at index 1. The count itself is the first number past the
  // valid causes; the matching type below and the value tag in the next test use the same trick.
  kick[1] = kDisconnectCauseCount;
  EXPECT_FALSE(ClientAccepts(kick));
  // With the type byte in front of the two single-byte fields named below, matching lands at index
  // 3.
  JoinRandomMsg random;
  auto bytes = Encode(random);
  // matching sits after expectedMaxPlayers (1 byte) and an empty map (1 byte)
  bytes[3] = kMatchingTypeCount;
  EXPECT_FALSE(ServerAccepts(bytes));
}

TEST(ReceiverObligations, O08_BadValueTagTooDeepOrRepeatedKeyIsDropped) {
  EXPECT_FALSE(ServerAccepts(std::vector<uint8_t>{10, 1, kValueTypeCount}));
  Value deep(1);
  // Each pass wraps the value in one more array, so it ends inside exactly maxDepth arrays, which
  // is still accepted. The second check adds a single array and must be refused.
  for (uint32_t i = 0; i < kLimits.maxDepth; ++i) deep = Value(ValueArray{deep});
  EXPECT_TRUE(ServerAccepts(Encode(RaiseEventMsg{1, deep})));
  EXPECT_FALSE(ServerAccepts(Encode(RaiseEventMsg{1, Value(ValueArray{deep})})));
  ValueTable dup{{"k", Value(1)}, {"k", Value(2)}};
  auto table = Encode(RaiseEventMsg{1, Value(ValueTable{{"k", Value(1)}, {"j", Value(2)}})});
  // The last entry ends with its key letter, a tag byte and a one-byte number, so the letter is
  // third from the end.
  table[table.size() - 3] = 'k';  // rename the second key to the first
  EXPECT_FALSE(ServerAccepts(table));
  // A property map with a repeated key.
  std::vector<uint8_t> props{9, 0, 2, 1, 'a', 2, 2, 1, 'a', 2, 4, 0, 0};
  EXPECT_FALSE(ServerAccepts(props));
  // Index 8 holds the second key's letter. Changing it alone makes the same bytes acceptable,
  // which proves the repeat caused the refusal.
  props[8] = 'b';
  EXPECT_TRUE(ServerAccepts(props));
}

TEST(ReceiverObligations, O09_NonFiniteFloatIsDropped) {
  auto bytes = Encode(StreamMsg{5, Value(Vector3{1, 2, 3})});
  // Overwrite the last float with a NaN bit pattern.
  bytes[bytes.size() - 4] = 0x00;
  // Floats travel low byte first, so the last four bytes now read 0x7FC00000, a NaN.
  bytes[bytes.size() - 3] = 0x00;
  bytes[bytes.size() - 2] = 0xC0;
  bytes[bytes.size() - 1] = 0x7F;
  EXPECT_FALSE(ServerAccepts(bytes));
  // Changing this one byte gives 0x7F800000: all exponent bits set and no fraction bits.
  bytes[bytes.size() - 2] = 0x80;  // infinity
  EXPECT_FALSE(ServerAccepts(bytes));
}

TEST(ReceiverObligations, O10_StructuralRuleBreaksAreDropped) {
  ObjectInfo o;
  o.viewId = 1001;
  o.templateName = "Hero";
  o.owner = 1;
  EXPECT_TRUE(ServerAccepts(Encode(CreateObjectMsg{o})));
  // Each variant copies a valid message and breaks one rule, so a refusal points to that rule.
  // They go through EncodeUnchecked because Encode would fail on them.
  ObjectInfo noView = o;
  noView.viewId = 0;
  ObjectInfo noTemplate = o;
  noTemplate.templateName.clear();
  SceneInfo below;
  below.number = -2;
  SetPropertiesMsg empty;
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> toServer = {
      {"view 0", EncodeUnchecked(CreateObjectMsg{noView})},
      {"empty template", EncodeUnchecked(CreateObjectMsg{noTemplate})},
      {"scene below -1", EncodeUnchecked(LoadSceneMsg{below})},
      {"no scene", EncodeUnchecked(LoadSceneMsg{SceneInfo{}})},
      {"empty write", EncodeUnchecked(empty)},
      {"destroy view 0", EncodeUnchecked(DestroyObjectMsg{0})},
  };
  for (const auto& [name, bytes] : toServer) EXPECT_FALSE(ServerAccepts(bytes)) << name;

  RoomJoinedMsg joined;
  joined.name = "r";
  joined.localPlayer = 2;
  ActorInfo a1, a2;
  a1.number = 1;
  a2.number = 2;
  joined.players = {a1, a2};
  EXPECT_TRUE(ClientAccepts(Encode(joined)));
  // Players must be listed by rising number and must include the local player: {2, 1} breaks the
  // first rule, and local player 3 among players 1 and 2 breaks the second.
  RoomJoinedMsg unordered = joined;
  unordered.players = {a2, a1};
  RoomJoinedMsg missingSelf = joined;
  missingSelf.localPlayer = 3;
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> toClient = {
      {"players out of order", EncodeUnchecked(unordered)},
      {"local player missing", EncodeUnchecked(missingSelf)},
      {"failure with Ok",
       EncodeUnchecked(OperationFailedMsg{OpCode::JoinRoom, ErrorCode::Ok, 0, ""})},
      {"event from 0", EncodeUnchecked(EventDataMsg{1, 0, Value()})},
      {"left player 0", EncodeUnchecked(ActorLeftMsg{0, false})},
  };
  for (const auto& [name, bytes] : toClient) EXPECT_FALSE(ClientAccepts(bytes)) << name;
}

TEST(ReceiverObligations, O11_OversizedPacketOrBrokenFramingIsDroppedAndCounted) {
  ServerSettings s;
  s.limits.maxPacketBytes = 2048;
  NetTestWorld w(s);
  RawPeer p(w, "raw");
  p.Hello("u1");
  // Over the packet limit: dropped whole, even though its first message is fine.
  PacketBuilder big;
  big.Add(JoinLobbyMsg{}, kLimits);
  // The 3000-character string alone takes the packet past the 2048 bytes set above. The lobby
  // count staying at 0 shows that the size is judged before any frame is handled.
  big.Add(RaiseEventMsg{1, Value(std::string(3000, 'x'))}, kLimits);
  p.SendPacket(big.Data());
  w.Step(0.1);
  EXPECT_EQ(p.Count<LobbyJoinedMsg>(), 0u);
  EXPECT_EQ(w.GetServer().Stats().droppedPackets, 1u);
  // A broken frame ends the packet; the whole messages before it stand.
  PacketBuilder b;
  b.Add(JoinLobbyMsg{}, kLimits);
  std::vector<uint8_t> packet(b.Data().begin(), b.Data().end());
  // The length claims 50 bytes and a single one follows. The JoinLobby before it is still
  // answered, yet the packet counts as dropped, taking the counter from 1 to 2.
  packet.push_back(50);  // a length past the end
  packet.push_back(3);
  p.SendPacket(packet);
  w.Step(0.1);
  EXPECT_EQ(p.Count<LobbyJoinedMsg>(), 1u);
  EXPECT_EQ(w.GetServer().Stats().droppedPackets, 2u);
  EXPECT_FALSE(p.closed);
}

TEST(ReceiverObligations, O12_FirstMessageMustBeAReadableHello) {
  NetTestWorld w;
  RawPeer ping(w, "ping");
  ping.Send(PingMsg{1, 5});  // allowed before the hello, for region measurement
  w.Step(0.1);
  EXPECT_EQ(ping.Count<PongMsg>(), 1u);

  RawPeer early(w, "early");
  early.Send(JoinLobbyMsg{});
  ASSERT_TRUE(w.RunUntil([&] { return early.closed; }));
  EXPECT_EQ(early.KickCause(), DisconnectCause::BadHello);

  RawPeer garbled(w, "garbled");
  // The message ends before the hello's fields are complete. It closes the connection with the
  // same cause as a wrong first message.
  garbled.SendMessage(std::vector<uint8_t>{1, 1, 200});
  ASSERT_TRUE(w.RunUntil([&] { return garbled.closed; }));
  EXPECT_EQ(garbled.KickCause(), DisconnectCause::BadHello);

  RawPeer silent(w, "silent");
  // Nothing but the server's own hello timer ends this connection, so the wait is longer than the
  // default five seconds.
  ASSERT_TRUE(w.RunUntil([&] { return silent.closed; }, 10));
  EXPECT_EQ(silent.KickCause(), DisconnectCause::HelloTimeout);

  RawPeer noUser(w, "nouser");
  // This hello decodes, but an empty user id is refused with the same cause as an unreadable one,
  // while a wrong protocol version, below, has a cause of its own.
  noUser.Send(HelloMsg{kProtocolVersion, "1", "", "n"});
  ASSERT_TRUE(w.RunUntil([&] { return noUser.closed; }));
  EXPECT_EQ(noUser.KickCause(), DisconnectCause::BadHello);

  RawPeer future(w, "future");
  future.Send(HelloMsg{kProtocolVersion + 1, "1", "u", "n"});
  ASSERT_TRUE(w.RunUntil([&] { return future.closed; }));
  EXPECT_EQ(future.KickCause(), DisconnectCause::ProtocolMismatch);
}

TEST(ReceiverObligations, O13_SecondHelloIsBad) {
  NetTestWorld w;
  RawPeer p(w, "raw");
  p.Hello("u1");
  // Taken after the first hello, so the comparison measures only what the second one adds.
  uint64_t bad = w.GetServer().Stats().badMessages;
  p.Send(HelloMsg{kProtocolVersion, "1", "someone-else", "x"});
  w.Step(0.1);
  EXPECT_EQ(w.GetServer().Stats().badMessages, bad + 1);
  EXPECT_EQ(p.Count<WelcomeMsg>(), 1u);
  EXPECT_FALSE(p.closed);
}

TEST(ReceiverObligations, O14_MessagesOverTheRateAreDroppedAndCountedThenTheOffenderIsClosed) {
  ServerSettings s;
  s.limits.messagesPerSecond = 5;
  s.limits.messageBurst = 5;
  s.limits.rateKickDrops = 10;
  NetTestWorld w(s);
  RawPeer p(w, "raw");
  // Two seconds at five tokens per second are enough to fill a bucket of five, so the counts below
  // start from a full one.
  w.Step(2);
  p.Hello("u1");
  PacketBuilder b;
  for (int i = 0; i < 8; ++i) b.Add(PingMsg{static_cast<uint32_t>(i), 0}, kLimits);
  p.SendPacket(b.Data());
  w.Step(0.1);
  EXPECT_EQ(p.Count<PongMsg>(), 4u);  // the hello took a token of the five
  // Four tokens are left for eight pings: four are answered and four are counted as dropped.
  EXPECT_EQ(w.GetServer().Stats().rateDropped, 4u);
  EXPECT_FALSE(p.closed);
  PacketBuilder flood;
  // Even a full bucket of five would leave 15 of these 20 pings to drop, past the limit of 10
  // without counting the earlier four.
  for (int i = 0; i < 20; ++i) flood.Add(PingMsg{}, kLimits);
  p.SendPacket(flood.Data());
  ASSERT_TRUE(w.RunUntil([&] { return p.closed; }));
  EXPECT_EQ(p.KickCause(), DisconnectCause::RateLimited);
}

TEST(ReceiverObligations, O15_PersistentMalformedTrafficIsClosed) {
  ServerSettings s;
  s.limits.badMessageKick = 5;
  NetTestWorld w(s);
  RawPeer p(w, "raw");
  p.Hello("u1");
  // Each message is framed correctly, so it counts as a bad message and not as a broken packet.
  // The kick comes when the allowance is exceeded, on the sixth, not when it is reached.
  for (int i = 0; i < 5; ++i) p.SendMessage(std::vector<uint8_t>{250});
  w.Step(0.1);
  EXPECT_FALSE(p.closed) << "five bad messages are within the allowance";
  p.SendMessage(std::vector<uint8_t>{250});
  ASSERT_TRUE(w.RunUntil([&] { return p.closed; }));
  EXPECT_EQ(p.KickCause(), DisconnectCause::MalformedTraffic);
}

TEST(ReceiverObligations, O16_RightsAreCheckedAgainstTheServersOwnState) {
  NetTestWorld w;
  NetTestWorld::Peer& host = w.Connected("host");
  host->CreateRoom("Game-1", GameRoom(4));
  ASSERT_TRUE(w.RunUntil([&] { return host->InRoom(); }));
  uint32_t hostView = host->CreateObject("Hero", {}, {});
  w.Step(0.1);
  RawPeer p(w, "raw");
  p.Hello("u1");
  p.Send(JoinRoomMsg{"Game-1", false, {}, 0});
  ASSERT_TRUE(w.RunUntil([&] { return p.Count<RoomJoinedMsg>() == 1; }));
  // The requests below depend on the raw peer being player 2 and the host player 1.
  ASSERT_EQ(p.Last<RoomJoinedMsg>()->localPlayer, 2u);
  host.rec.lines.clear();

  ObjectInfo foreign;
  foreign.viewId = 1005;  // the host's block
  foreign.templateName = "Hero";
  foreign.owner = 1;
  // Three refusals with different reasons: another player's ownership gives NotAllowed, its own
  // ownership with a view from the host's block gives InvalidArgument, and a room object with
  // owner 0 gives NotHost.
  p.Send(CreateObjectMsg{foreign});
  foreign.owner = 2;  // claims its own ownership but the host's block
  p.Send(CreateObjectMsg{foreign});
  ObjectInfo roomObject = foreign;
  roomObject.viewId = 5;
  roomObject.owner = 0;
  p.Send(CreateObjectMsg{roomObject});
  p.Send(SetPropertiesMsg{1, {{"Score", Value(1)}}, false, {}, 1});
  p.Send(DestroyObjectMsg{hostView});
  p.Send(DestroyPlayerObjectsMsg{1});
  // A stream for someone else's object is dropped without a reply: it adds nothing to the
  // refusals, and the host's recorder must see no stream.
  p.Send(StreamMsg{hostView, Value(1)});
  // Inside one batch a bad message is dropped whole while the good ones apply.
  PacketBuilder b;
  b.Add(SetPropertiesMsg{0, {{"a", Value(1)}}, false, {}, 2}, kLimits);
  std::vector<uint8_t> bad = Encode(SetPropertiesMsg{0, {{"b", Value(1.0f)}}, false, {}, 3});
  bad[bad.size() - 2] = 0x7F;  // b becomes NaN
  bad[bad.size() - 3] = 0xC0;
  // The spoiled message keeps a correct frame around it, so the reader can still find the third
  // one. Compare the broken frame in O11, which ends its packet.
  b.AddEncoded(bad);
  b.Add(SetPropertiesMsg{0, {{"c", Value(1)}}, false, {}, 4}, kLimits);
  p.SendPacket(b.Data());
  w.Step(0.2);

  std::vector<std::string> refusals;
  for (const auto& m : p.got)
    if (auto* f = std::get_if<OperationFailedMsg>(&m))
      refusals.push_back(std::string(OpCodeName(f->op)) + ":" +
                         std::string(ErrorCodeName(f->code)));
  // The property write is missing from this list because its refusal arrives as a separate message
  // type, checked below. Destroying a player's objects is reported under DestroyObject.
  EXPECT_EQ(refusals,
            (std::vector<std::string>{"CreateObject:NotAllowed", "CreateObject:InvalidArgument",
                                      "CreateObject:NotHost", "DestroyObject:NotAllowed",
                                      "DestroyObject:NotHost"}));
  ASSERT_TRUE(p.Last<PropertiesRefusedMsg>());
  EXPECT_EQ(p.Last<PropertiesRefusedMsg>()->code, ErrorCode::NotAllowed);
  EXPECT_EQ(host->Room()->objects.size(), 1u);
  EXPECT_TRUE(host->Room()->objects.count(hostView));
  EXPECT_FALSE(host->Room()->Local()->properties.count("Score"));
  EXPECT_TRUE(host.rec.streams.empty());
  EXPECT_EQ(host.rec.With("room-props"),
            (std::vector<std::string>{"room-props:{a: 1}:by2", "room-props:{c: 1}:by2"}));
  EXPECT_FALSE(host->Room()->properties.count("b"));
}

// Records the host the client holds at the moment each player-left callback runs.
struct HostAtDeparture : ClientListener {
  explicit HostAtDeparture(Client& c) : client(c) {}
  void OnPlayerLeft(const Player& p, bool) override {
    // Asks the client from inside the callback, because a check made after the Step would see the
    // new host whatever the order had been.
    seen.push_back({p.number, client.HostNumber()});
  }
  Client& client;
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // (player who left, host at that moment)
};

// Index of the first message of type M in `got`, or got.size().
template <class M>
size_t FirstIndex(const std::vector<ServerMessage>& got) {
  for (size_t i = 0; i < got.size(); ++i)
    if (std::holds_alternative<M>(got[i])) return i;
  return got.size();
}

TEST(ReceiverObligations, O17_APlayerLeftReactionSeesTheNewHostAlready) {
  struct Departure {
    const char* name;
    uint32_t ttlMs;
    bool sever;         // the host's connection goes silent instead of leaving
    bool stayInactive;  // a leave that keeps the seat
    bool keepsSeat;
  };
  // The seat is kept in the two rows with a time-to-live of 60000 ms: in one the host asks to stay
  // inactive, in the other it just goes silent.
  const std::vector<Departure> departures = {
      {"leaves", 0, false, false, false},
      {"leaves keeping its seat", 60000, false, true, true},
      {"drops without time-to-live", 0, true, false, false},
      {"drops with time-to-live", 60000, true, false, true},
  };
  for (const Departure& d : departures) {
    SCOPED_TRACE(d.name);
    // A fresh world for each row makes the numbers the same every time: host 1, guest 2, raw peer
    // 3. The raw peer shows the order on the wire, the guest the order of callbacks.
    NetTestWorld w;
    NetTestWorld::Peer& host = w.Connected("host");
    NetTestWorld::Peer& guest = w.Connected("guest");
    ASSERT_TRUE(host->CreateRoom("Game-1", GameRoom(4, d.ttlMs)));
    ASSERT_TRUE(w.RunUntil([&] { return host->InRoom(); }));
    ASSERT_TRUE(guest->JoinRoom("Game-1"));
    ASSERT_TRUE(w.RunUntil([&] { return guest->InRoom(); }));
    RawPeer raw(w, "raw");
    raw.Hello("u-raw");
    raw.Send(JoinRoomMsg{"Game-1", false, {}, 0});
    ASSERT_TRUE(w.RunUntil([&] { return raw.Count<RoomJoinedMsg>() == 1; }));
    HostAtDeparture watch(*guest);
    guest->AddListener(&watch);
    guest.rec.lines.clear();
    // Drops the messages from joining, so that FirstIndex finds only what the departure caused.
    raw.got.clear();

    if (d.sever)
      w.Network().Sever("host");
    else
      host->LeaveRoom(d.stayInactive);
    // A severed host sends no goodbye, so the server notices only once the connection times out;
    // hence 15 seconds. The extra step afterwards lets the guest's callbacks run and would let in
    // a host change sent too late.
    ASSERT_TRUE(w.RunUntil([&] { return raw.Count<ActorLeftMsg>() == 1; }, 15));
    w.Step(0.1);

    // On the wire: the new host, then the departure, in that order.
    const size_t hostAt = FirstIndex<HostChangedMsg>(raw.got);
    const size_t leftAt = FirstIndex<ActorLeftMsg>(raw.got);
    ASSERT_LT(hostAt, raw.got.size()) << "no HostChanged";
    EXPECT_EQ(std::get<HostChangedMsg>(raw.got[hostAt]).host, 2u);
    EXPECT_EQ(std::get<ActorLeftMsg>(raw.got[leftAt]), (ActorLeftMsg{1, d.keepsSeat}));
    EXPECT_LT(hostAt, leftAt);
    // In the client: the callbacks in that order, and the room's host already set when the
    // player-left callback runs.
    EXPECT_EQ(guest.rec.With("host:").size(), 1u);
    // If the host line is missing, the first find returns the end and the check fails. A missing
    // player-left line would pass here, but the check of watch.seen catches it.
    EXPECT_LT(std::find(guest.rec.lines.begin(), guest.rec.lines.end(), "host:2"),
              std::find(guest.rec.lines.begin(), guest.rec.lines.end(),
                        std::string("player-left:1") + (d.keepsSeat ? ":inactive" : "")));
    EXPECT_EQ(watch.seen, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}}));
    // The watcher is destroyed before the world and its clients, so it must be removed first or
    // the guest would keep a pointer to a dead listener.
    guest->RemoveListener(&watch);
  }
}

}  // namespace
}  // namespace romp::net::test
