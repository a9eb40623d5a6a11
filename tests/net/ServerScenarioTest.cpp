/*
 * Runs real clients against a server over a simulated network and checks what the clients
 * recorded, what their copies of the room hold and, in places, the server's own state. Every test
 * builds its own NetTestWorld, adds peers, and mostly gets them into rooms through Enter. Calls on
 * a client start a request; the answer shows up after Step or RunUntil has moved the world on, so
 * checks made before that see just the client's local guess. Recorded lines pile up through a
 * test, which is why some tests clear them or compare counts. Player numbers follow the order of
 * entry, so the first peer in is number 1 and host.
 */
#include <gtest/gtest.h>

#include <set>

#include "NetTestWorld.h"

namespace romp::net::test {
namespace {

using Peer = NetTestWorld::Peer;

// Joins the peer into the named room (creating it when it does not exist).
void Enter(NetTestWorld& w, Peer& p, const std::string& room, RoomOptions options = GameRoom(4)) {
  // The options matter just to the peer that creates the room: entering "Game-1" with the default
  // of 4 seats leaves a room made with 2 at 2. A failed ASSERT returns from this helper alone, and
  // the calling test runs on, so later failures in a test may stem from here.
  ASSERT_TRUE(p->JoinOrCreateRoom(room, options));
  ASSERT_TRUE(w.RunUntil([&] { return p->InRoom(); })) << p.name << " did not get into " << room;
}

// The client must be in a room, since Room() is dereferenced unchecked. Numbers come out in the
// order the container is walked, so comparing with {1, 2} checks the order as well as the members.
std::vector<uint32_t> Numbers(const Client& c) {
  std::vector<uint32_t> n;
  for (const auto& [number, player] : c.Room()->players) n.push_back(number);
  return n;
}

// ---- matchmaking ----

TEST(Matchmaking, CreateThenJoinByNameSharesOneOrderedRoom) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  ASSERT_TRUE(a->CreateRoom("Game-1", GameRoom(4)));
  ASSERT_TRUE(w.RunUntil([&] { return a->InRoom(); }));
  EXPECT_EQ(a.rec.With("created"), std::vector<std::string>{"created"});
  ASSERT_TRUE(b->JoinRoom("Game-1"));
  // Waits for both sides, because b's own join and the news of it at a are separate messages and
  // may land in different steps.
  ASSERT_TRUE(w.RunUntil([&] { return b->InRoom() && a->Room()->players.size() == 2; }));
  EXPECT_FALSE(b.rec.Has("created"));
  EXPECT_TRUE(b.rec.Has("joined"));
  EXPECT_TRUE(a.rec.Has("entered:2"));
  EXPECT_EQ(Numbers(*a), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(Numbers(*b), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(a->HostNumber(), 1u);
  EXPECT_EQ(b->HostNumber(), 1u);
  EXPECT_TRUE(a->IsHost());
  EXPECT_FALSE(b->IsHost());
  // User ids are published in this room.
  EXPECT_EQ(b->Room()->Find(1)->userId, "user-a");
  EXPECT_EQ(b->Room()->Find(1)->nickname, "a");
}

// One client runs into each refusal in turn, and the room is put into the matching state first.
// The calls themselves are not checked, because these refusals come back from the server as
// recorded lines.
TEST(Matchmaking, FailuresCarryTheirCause) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  Enter(w, a, "Game-1", GameRoom(2));

  b->CreateRoom("Game-1", GameRoom(4));
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("create-failed:RoomExists"); }));
  b->JoinRoom("Nowhere");
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("join-failed:RoomNotFound"); }));
  // Asks for a room with a maximum of 7, while the one existing room has 2 seats, so the free seat
  // in it does not help.
  b->JoinRandomRoom({7, {}, MatchingType::FillRoom});
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("random-failed:NoMatchFound"); }));

  Enter(w, b, "Game-1");  // the second of two seats
  c->JoinRoom("Game-1");
  ASSERT_TRUE(w.RunUntil([&] { return c.rec.Has("join-failed:RoomFull"); }));
  c->JoinRandomRoom({});
  ASSERT_TRUE(w.RunUntil([&] { return c.rec.Has("random-failed:NoMatchFound"); }));

  // b has to leave as well as a closing the room: with a seat free again, "closed" is the one
  // reason left to refuse c, and the answer cannot be RoomFull.
  a->SetRoomOpen(false);
  b->LeaveRoom();
  ASSERT_TRUE(w.RunUntil([&] { return !b->InRoom() && a->Room()->players.size() == 1; }));
  c->JoinRoom("Game-1");
  ASSERT_TRUE(w.RunUntil([&] { return c.rec.Has("join-failed:RoomClosed"); }));
  EXPECT_FALSE(c->InRoom());
  // A failed request leaves the client free for the next one.
  EXPECT_TRUE(c->JoinOrCreateRoom("Game-2", GameRoom(4)));
  ASSERT_TRUE(w.RunUntil([&] { return c->InRoom(); }));
  EXPECT_TRUE(c.rec.Has("created"));
}

// Both rooms hold one player when c asks, so the player count cannot be what picks "Old"; its
// earlier creation is. Each peer is inside before the next one asks, which keeps the seat count
// exact at every request.
TEST(Matchmaking, JoinRandomFillRoomTakesTheOldestOpenRoom) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Old");
  Enter(w, b, "New");
  for (const char* name : {"c", "d", "e"}) {
    Peer& p = w.Connected(name);
    p->JoinRandomRoom({4, {}, MatchingType::FillRoom});
    ASSERT_TRUE(w.RunUntil([&] { return p->InRoom(); }));
    EXPECT_EQ(p->Room()->name, "Old") << name;
  }
  // Old is full now (a, c, d, e): the next one goes to New.
  Peer& f = w.Connected("f");
  f->JoinRandomRoom({4, {}, MatchingType::FillRoom});
  ASSERT_TRUE(w.RunUntil([&] { return f->InRoom(); }));
  EXPECT_EQ(f->Room()->name, "New");
}

// Old is the older room and has two free seats: b sits in one of the four and a's kept seat takes
// another. Choice by age alone would send a back there, where its user already has a seat.
TEST(Matchmaking, JoinRandomFillRoomPassesOverTheRoomWhereTheUserKeepsASeat) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Enter(w, a, "Old", GameRoom(4, 3000));
  Enter(w, w.Connected("b"), "Old", GameRoom(4, 3000));
  Enter(w, w.Connected("c"), "New", GameRoom(4, 3000));
  // a walks away from Old, its seat kept; Old still has seats, but not for a.
  ASSERT_TRUE(a->LeaveRoom(true));
  // The leave has to be complete before the next request, so the test waits for the plain
  // connected state.
  ASSERT_TRUE(w.RunUntil([&] { return a->State() == ClientState::Connected; }));
  // The fallback name "Another" differs from both rooms, so the name of the room a ends up in
  // tells a match from a newly created room.
  ASSERT_TRUE(
      a->JoinRandomOrCreateRoom({4, {}, MatchingType::FillRoom}, "Another", GameRoom(4, 3000)));
  ASSERT_TRUE(w.RunUntil([&] { return a->InRoom(); }));
  EXPECT_EQ(a->Room()->name, "New") << "the next room with a seat, not a room of its own";
}

// With 7 seats per room none fills up, so a full room cannot explain the switch from one to the
// next. Four requests over three rooms show the turn wrapping round: r1, r2, r3, then r1 again.
TEST(Matchmaking, JoinRandomSerialHandsOutRoomsInTurn) {
  NetTestWorld w;
  RoomOptions hub = GameRoom(7, 3000);
  for (const char* name : {"r1", "r2", "r3"})
    Enter(w, w.Connected(name), std::string("GAME-") + name, hub);
  std::vector<std::string> got;
  for (int i = 0; i < 4; ++i) {
    Peer& p = w.Connected("p" + std::to_string(i));
    p->JoinRandomOrCreateRoom({7, {}, MatchingType::Serial}, "GAME-new", hub);
    ASSERT_TRUE(w.RunUntil([&] { return p->InRoom(); }));
    got.push_back(p->Room()->name);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"GAME-r1", "GAME-r2", "GAME-r3", "GAME-r1"}));
}

// The invisible room is created first and shares Mode -2 with "Seven". Being the oldest, it would
// win any oldest-first search that failed to skip it.
TEST(Matchmaking, JoinRandomMatchesMaximumAndLobbyProperties) {
  NetTestWorld w;
  RoomOptions four = GameRoom(4);
  four.initialProperties = {{"Mode", Value(3)}};
  RoomOptions seven = GameRoom(7);
  seven.initialProperties = {{"Mode", Value(-2)}};
  RoomOptions hidden = GameRoom(4);
  hidden.visible = false;
  hidden.initialProperties = {{"Mode", Value(-2)}};
  Enter(w, w.Connected("h"), "Hidden", hidden);
  Enter(w, w.Connected("a"), "Four", four);
  Enter(w, w.Connected("b"), "Seven", seven);

  Peer& c = w.Connected("c");
  // "Four" is older than "Seven" and has seats, so landing in "Seven" shows that the requested
  // maximum of 7 has to be met.
  c->JoinRandomRoom({7, {}, MatchingType::FillRoom});
  ASSERT_TRUE(w.RunUntil([&] { return c->InRoom(); }));
  EXPECT_EQ(c->Room()->name, "Seven");

  Peer& d = w.Connected("d");
  // A maximum of 0 sets no condition, as the 7-seat room still matches. The property alone
  // decides, and "Hidden" and "Seven" both carry it.
  d->JoinRandomRoom({0, {{"Mode", Value(-2)}}, MatchingType::FillRoom});
  ASSERT_TRUE(w.RunUntil([&] { return d->InRoom(); }));
  EXPECT_EQ(d->Room()->name, "Seven") << "an invisible room is never matched";

  Peer& e = w.Connected("e");
  // No room has Mode 5, though "Four" has the right maximum, so both conditions must hold
  // together.
  e->JoinRandomRoom({4, {{"Mode", Value(5)}}, MatchingType::FillRoom});
  ASSERT_TRUE(w.RunUntil([&] { return e.rec.Has("random-failed:NoMatchFound"); }));

  // An invisible room is still joined by its name.
  e->JoinRoom("Hidden");
  ASSERT_TRUE(w.RunUntil([&] { return e->InRoom(); }));
}

TEST(Lobby, RoomListIsWholeThrottledAndShowsOnlyVisibleRooms) {
  NetTestWorld w;
  // The second argument puts the watcher into the lobby, where room lists are delivered. Its first
  // list comes even with no rooms to show and is empty.
  Peer& watcher = w.Connected("watcher", true);
  ASSERT_TRUE(w.RunUntil([&] { return !watcher.rec.roomLists.empty(); }));
  EXPECT_TRUE(watcher.rec.roomLists.back().empty());

  RoomOptions o = GameRoom(4);
  // "Secret" stands for a key outside the lobby keys, in contrast to "Mode" here and "Start"
  // further down, which are expected in the list.
  o.initialProperties = {{"Mode", Value(2)}, {"Secret", Value(1)}};
  Peer& a = w.Connected("a");
  Enter(w, a, "Game-1", o);
  RoomOptions hidden = GameRoom(4);
  hidden.visible = false;
  Enter(w, w.Connected("b"), "Hidden", hidden);
  Peer& c = w.Connected("c");
  Enter(w, c, "Game-1");
  w.Step(1.0);

  // This refers into the recorder's own store, which grows as later steps deliver lists. It is
  // read before the next step, and the later checks call back() afresh.
  const auto& list = watcher.rec.roomLists.back();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Game-1");
  EXPECT_EQ(list[0].playerCount, 2);
  EXPECT_EQ(list[0].maxPlayers, 4);
  EXPECT_TRUE(list[0].open);
  // Only the lobby-visible keys are listed.
  EXPECT_EQ(list[0].properties, (PropertyMap{{"Mode", Value(2)}}));
  EXPECT_EQ(watcher->RoomList().size(), 1u);

  // A change goes out at once; the changes that follow within the interval go as one list.
  size_t before = watcher.rec.roomLists.size();
  // The changes come at 0, 0.05 and 0.1 s. By 0.3 s one list has arrived, for the first change; by
  // 1.3 s a second one carries Mode 5 and Start together. The counts hold just while the interval
  // ends between those two checks, so a new interval means new waits here.
  a->SetRoomProperties({{"Mode", Value(4)}});
  w.Step(0.05);
  a->SetRoomProperties({{"Mode", Value(5)}});
  w.Step(0.05);
  a->SetRoomProperties({{"Start", Value(true)}});
  w.Step(0.2);
  EXPECT_EQ(watcher.rec.roomLists.size(), before + 1);
  w.Step(1.0);
  EXPECT_EQ(watcher.rec.roomLists.size(), before + 2);
  EXPECT_EQ(watcher.rec.roomLists.back()[0].properties,
            (PropertyMap{{"Mode", Value(5)}, {"Start", Value(true)}}));
  // A change of a key that is not lobby-visible sends nothing.
  a->SetRoomProperties({{"Secret", Value(2)}});
  w.Step(1.0);
  EXPECT_EQ(watcher.rec.roomLists.size(), before + 2);
}

// With("l") picks lines by their beginning, so it returns the lobby and left lines in the order
// they came. The second "lobby" must follow "left": the client goes back by itself, without asking
// to join the lobby again.
TEST(Lobby, LeavingARoomReturnsToTheLobbyIfTheClientCameFromIt) {
  NetTestWorld w;
  Peer& a = w.Connected("a", true);
  Enter(w, a, "Game-1");
  EXPECT_FALSE(a->InLobby());
  a->LeaveRoom(true);
  ASSERT_TRUE(w.RunUntil([&] { return a->InLobby(); }));
  EXPECT_EQ(a.rec.With("l"), (std::vector<std::string>{"lobby", "left", "lobby"}));
}

// ---- properties ----

TEST(Properties, EveryMemberSeesWritesInServerOrderWriterIncluded) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  Enter(w, c, "Game-1");
  w.Step(0.2);
  // Drops the lines from entering the room, so the counts below cover the three writes alone.
  for (Peer* p : {&a, &b, &c}) p->rec.lines.clear();

  // Two writers in the same frame, then a write of an unchanged value.
  a->SetRoomProperties({{"ServerTime", Value(1)}});
  b->SetRoomProperties({{"ServerTime", Value(2)}});
  w.Step(0.2);
  a->SetRoomProperties({{"ServerTime", Value(2)}});
  w.Step(0.2);

  // What a saw is the yardstick, and b and c must have the same lines in the same order. Nothing
  // here fixes which of the two writes made in one frame comes first, just that everyone agrees on
  // it.
  auto seen = a.rec.With("room-props");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(b.rec.With("room-props"), seen);
  EXPECT_EQ(c.rec.With("room-props"), seen);
  EXPECT_EQ(seen[2], "room-props:{ServerTime: 2}:by1") << "an unchanged value still fires";
  for (Peer* p : {&a, &b, &c})
    EXPECT_EQ(p->client->Room()->properties.at("ServerTime"), Value(2)) << p->name;
}

// The writer shows its value before the server has answered, and the server's echo follows later.
// The echo of Score 1 arrives when the local value is already 2, so applying it blindly would make
// the score go 2, 1, 2.
TEST(Properties, OwnWriteIsVisibleAtOnceAndNeverStepsBack) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  w.Step(0.2);

  b->SetLocalPlayerProperties({{"Score", Value(1)}});
  EXPECT_EQ(b->Room()->Local()->properties.at("Score"), Value(1)) << "read-your-writes";
  b->SetLocalPlayerProperties({{"Score", Value(2)}});
  // While the echoes come back one by one the local value stays the newest.
  for (int i = 0; i < 30; ++i) {
    // Looks after each of 30 steps of 0.01 s rather than once at the end, because a step back
    // would last just until the second echo and be gone by then.
    w.Step(0.01);
    ASSERT_EQ(b->Room()->Local()->properties.at("Score"), Value(2)) << "step " << i;
  }
  EXPECT_EQ(a->Room()->Find(2)->properties.at("Score"), Value(2));
  // Both writes are reported to the writer too, even though its local value was ahead of them.
  EXPECT_EQ(b.rec.Count("player-props:2"), 2u);
  EXPECT_EQ(a.rec.Count("player-props:2"), 2u);

  // Null removes a key.
  b->SetLocalPlayerProperties({{"Score", Value()}});
  w.Step(0.2);
  EXPECT_FALSE(a->Room()->Find(2)->properties.count("Score"));
  EXPECT_FALSE(b->Room()->Local()->properties.count("Score"));
}

TEST(Properties, AnotherPlayersPropertiesAreRefused) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  b->SetLocalPlayerProperties({{"Score", Value(5)}});
  w.Step(0.2);

  a->SetPlayerProperties(2, {{"Score", Value(999)}});
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("props-failed:2:NotAllowed"); }));
  // Leaves time for a wrongly relayed write to reach b, so that the count of 0 below means
  // something.
  w.Step(0.1);
  EXPECT_EQ(a->Room()->Find(2)->properties.at("Score"), Value(5));
  EXPECT_EQ(b->Room()->Local()->properties.at("Score"), Value(5));
  EXPECT_EQ(b.rec.Count("player-props:2:{Score: 999}"), 0u);
}

// A write that carries expected values is not shown locally ahead of the answer, unlike a plain
// one, since it may well lose. The target in the refusal line is 0 for the room and a player's
// number otherwise.
TEST(Properties, CompareAndSetAppliesOnlyWhileExpectedValuesHold) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  a->SetRoomProperties({{"ServerTime", Value(0)}});
  w.Step(0.2);

  // Both try to start the clock from 0; only the first the server sees wins.
  PropertyMap expectZero{{"ServerTime", Value(0)}};
  a->SetRoomProperties({{"ServerTime", Value(1)}}, &expectZero);
  EXPECT_EQ(a->Room()->properties.at("ServerTime"), Value(0)) << "CAS waits for the server";
  // This short step gets a's write on its way before b's. The server then finds 0 for a and sets
  // 1, so b's expectation of 0 no longer holds when its write is examined.
  w.Step(0.001);
  b->SetRoomProperties({{"ServerTime", Value(1)}}, &expectZero);
  w.Step(0.3);
  EXPECT_EQ(a.rec.Count("room-props:{ServerTime: 1}:by1"), 1u);
  EXPECT_TRUE(b.rec.Has("props-failed:0:ExpectedMismatch"));
  EXPECT_EQ(b.rec.Count("room-props:{ServerTime: 1}:by2"), 0u);
  EXPECT_EQ(b->Room()->properties.at("ServerTime"), Value(1));

  // Expected null means "absent".
  PropertyMap expectAbsent{{"Bet", Value()}};
  b->SetRoomProperties({{"Bet", Value(7)}}, &expectAbsent);
  w.Step(0.2);
  EXPECT_EQ(a->Room()->properties.at("Bet"), Value(7));
}

// Limits are checked on the result of a write, and a refusal covers all of it. With k1 and k2
// present, adding k3 and k4 would make 4 keys against a limit of 3, so the new k1 is undone too,
// although it would have fitted by itself.
TEST(Properties, WritesOverALimitAreRefusedWholeAndUndoneLocally) {
  ServerSettings s;
  s.limits.maxPlayerProperties = 3;
  s.limits.maxPropertyValueBytes = 64;
  NetTestWorld w(s);
  Peer& a = w.Connected("a");
  Enter(w, a, "Game-1");
  a->SetLocalPlayerProperties({{"k1", Value(1)}, {"k2", Value(2)}});
  w.Step(0.2);

  a->SetLocalPlayerProperties({{"k1", Value(10)}, {"k3", Value(3)}, {"k4", Value(4)}});
  EXPECT_EQ(a->Room()->Local()->properties.size(), 4u);  // ahead of the server for a moment
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("props-failed:1:LimitExceeded"); }));
  EXPECT_EQ(a->Room()->Local()->properties, (PropertyMap{{"k1", Value(1)}, {"k2", Value(2)}}));

  // Here the key count stays at 2, but 100 characters exceed the 64 bytes allowed for a value. The
  // wait asks for a count of 2 because the line from the first refusal is still recorded.
  a->SetLocalPlayerProperties({{"k2", Value(std::string(100, 'x'))}});
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Count("props-failed:1:LimitExceeded") == 2; }));
  EXPECT_EQ(a->Room()->Local()->properties.at("k2"), Value(2));
}

// ---- events ----

TEST(Events, GoToEveryOtherMemberWithTheSenderAndAreNeverEchoedOrKept) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  Enter(w, c, "Game-1");
  w.Step(0.2);

  // One unreliable and one reliable event; the two channels keep no order between them.
  Value payload(ValueArray{Value(3), Value(2001)});
  // The last argument chooses the reliable channel. As the arrival order is open, the checks below
  // look for each event by its code and not by its position.
  b->RaiseEvent(1, payload, false);
  b->RaiseEvent(124, Value(ValueArray{Value(7), Value(2001)}), true);
  w.Step(0.2);
  for (Peer* p : {&a, &c}) {
    ASSERT_EQ(p->rec.events.size(), 2u) << p->name;
    for (const auto& e : p->rec.events) {
      EXPECT_EQ(e.sender, 2u);
      if (e.code == 1) {
        EXPECT_EQ(e.payload, payload);
      }
    }
    EXPECT_EQ(p->rec.Count("event:1:from2"), 1u);
    EXPECT_EQ(p->rec.Count("event:124:from2"), 1u);
  }
  EXPECT_TRUE(b.rec.events.empty()) << "never echoed to the sender";

  Peer& late = w.Connected("late");
  Enter(w, late, "Game-1");
  w.Step(0.3);
  EXPECT_TRUE(late.rec.events.empty()) << "events are not cached for late joiners";
  // Counts deliveries, not calls: 2 events to 2 receivers each make 4. The sender and the late
  // joiner add nothing.
  EXPECT_EQ(w.GetServer().Stats().eventsRelayed, 4u);
}

// Three packets in ten are lost and delays vary, so some events must be sent again and later ones
// can overtake them on the way. The fixed seed makes the same losses come up on each run.
TEST(Events, ReliableEventsArriveInOrderUnderLoss) {
  SimSettings sim;
  sim.seed = 99;
  sim.link.loss = 0.3;
  sim.link.jitter = 0.02;
  NetTestWorld w({}, sim);
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  w.Step(0.5);
  for (int i = 0; i < 50; ++i) {
    a->RaiseEvent(88, Value(i), true);
    w.Step(0.01);
  }
  // Allows 10 s, as repeats of lost packets take far longer than the half second in which the
  // events are raised.
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.events.size() == 50; }, 10));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(b.rec.events[i].payload, Value(i));
}

// Clients "a" and "b" in room "Game-1", settled.
std::pair<Peer*, Peer*> TwoInGame1(NetTestWorld& w) {
  // The peers belong to the world, so the returned pointers must not outlive w. The closing 0.3 s
  // lets the traffic of joining drain, which keeps it out of the batches that the callers measure.
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  w.Step(0.3);
  return {&a, &b};
}

// Holding a client's batch: what is queued for it within the hold leaves in one packet, no
// later than the hold after the first of it; without a hold every pass sends what it has.
TEST(Events, BatchHoldGathersWhatIsQueuedForAClientWithinTheHold) {
  // The events are raised 10 ms apart, at 0, 10 and 20 ms. Without a hold they arrive in three
  // separate steps; with 50 ms the last two still fall within the hold of the first, and all
  // arrive in one.
  struct Case {
    double holdSeconds;
    size_t expectedArrivalSteps;  // distinct steps in which b's events arrived
  };
  for (Case tc : {Case{0.0, 3}, Case{0.05, 1}}) {
    ServerSettings settings;
    settings.batchHoldSeconds = tc.holdSeconds;
    NetTestWorld w(settings);
    auto [pa, pb] = TwoInGame1(w);
    Peer& a = *pa;
    Peer& b = *pb;

    double firstRaised = w.Now();
    std::vector<double> arrivals;  // one entry per step in which something arrived
    size_t seen = 0;
    for (int step = 0; step < 20; ++step) {
      if (step < 3) a->RaiseEvent(9, Value(step), true);
      w.Step(w.stepSeconds);
      if (b.rec.events.size() > seen) arrivals.push_back(w.Now());
      seen = b.rec.events.size();
    }
    // Has to be an ASSERT: the lines below index three events and take the front of arrivals,
    // which would be empty if nothing had come.
    ASSERT_EQ(b.rec.events.size(), 3u) << "hold " << tc.holdSeconds;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.rec.events[i].payload, Value(i));
    EXPECT_EQ(arrivals.size(), tc.expectedArrivalSteps) << "hold " << tc.holdSeconds;
    // Two one-way trips of 10 ms and a step each way on top of the hold.
    double firstLatency = arrivals.front() - firstRaised;
    // For a hold of 0.05 s the latency must lie between 0.07 and 0.09 s, without one between 0.02
    // and 0.04 s. The upper bound allows one step of waiting at each side, and 1e-9 absorbs
    // rounding in the added step times.
    EXPECT_GE(firstLatency, tc.holdSeconds + 0.02 - 1e-9);
    EXPECT_LE(firstLatency, tc.holdSeconds + 0.04 + 1e-9);
  }
}

TEST(Events, ABatchThatFallsDueWhileThePassReadsLeavesInThatPass) {
  // The first event's latency with a read that takes no time, then with one that takes a
  // step: the batch falls due during that read and must not wait for the next pass.
  std::vector<double> latencies;
  // Both runs differ in the read time alone, so their latencies can be compared directly.
  for (double read : {0.0, 0.01}) {
    ServerSettings settings;
    settings.batchHoldSeconds = 0.05;
    NetTestWorld w(settings);
    w.serverReadSeconds = read;
    auto [pa, pb] = TwoInGame1(w);
    Peer& a = *pa;
    Peer& b = *pb;
    double raised = w.Now();
    a->RaiseEvent(9, Value(1), true);
    ASSERT_TRUE(w.RunUntil([&] { return !b.rec.events.empty(); }, 1.0)) << "read " << read;
    latencies.push_back(w.Now() - raised);
  }
  // The run with the slow read must be faster by exactly one step: its batch goes out at the end
  // of the pass that started before the due time, where the other run needs one more pass.
  EXPECT_NEAR(latencies[1], latencies[0] - 0.01, 1e-9);
}

// One event from a makes three batches, for b, c and d, due together. With a cap of 1 they need
// three passes, so the receivers get it at three different times.
TEST(Events, APassHandsOverAtMostItsCapOfBatchesAndTheNextPassesTheRest) {
  ServerSettings settings;
  settings.limits.maxFlushesPerPass = 1;
  NetTestWorld w(settings);
  std::vector<Peer*> peers;
  for (const char* name : {"a", "b", "c", "d"}) peers.push_back(&w.Connected(name));
  for (Peer* p : peers) Enter(w, *p, "Game-1");
  w.Step(0.5);
  // Batches left over from joining would take up passes under the cap and shift the arrivals, so
  // the test starts once none is due.
  EXPECT_FALSE(w.GetServer().HasDueBatches());

  (*peers[0])->RaiseEvent(9, Value(1), true);
  // Minus one marks a receiver that has nothing yet, so just the first arrival is noted. Slot 0
  // belongs to the sender and is skipped here and in the set below.
  std::vector<double> arrivedAt(peers.size(), -1);  // when each receiver got the event
  bool sawDueBatches = false;
  for (int step = 0; step < 20; ++step) {
    w.Step(w.stepSeconds);
    // Sampled after each step, because the backlog lasts just a few passes. It has to be seen at
    // least once and be gone at the end.
    sawDueBatches |= w.GetServer().HasDueBatches();
    for (size_t i = 1; i < peers.size(); ++i)
      if (arrivedAt[i] < 0 && !peers[i]->rec.events.empty()) arrivedAt[i] = w.Now();
  }
  std::set<double> arrivals(arrivedAt.begin() + 1, arrivedAt.end());
  EXPECT_EQ(arrivals.size(), 3u) << "one receiver per pass, each in a pass of its own";
  EXPECT_TRUE(sawDueBatches);
  EXPECT_FALSE(w.GetServer().HasDueBatches());
}

// b leaves between the queueing and the sending of its batch. The second event then shows that the
// server still serves c, and the connection count of 2 covers a and c.
TEST(Events, AClientThatLeavesWhileItsBatchIsHeldIsForgotten) {
  ServerSettings settings;
  settings.batchHoldSeconds = 0.05;
  NetTestWorld w(settings);
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  for (Peer* p : {&a, &b, &c}) Enter(w, *p, "Game-1");
  w.Step(0.3);

  a->RaiseEvent(9, Value(1), true);
  w.Step(0.02);  // at the server, held for b and c
  b->Disconnect();
  w.Step(0.3);
  a->RaiseEvent(9, Value(2), true);
  w.Step(0.3);
  ASSERT_EQ(c.rec.events.size(), 2u);
  EXPECT_EQ(c.rec.events[1].payload, Value(2));
  EXPECT_TRUE(b.rec.events.empty());
  EXPECT_EQ(w.GetServer().ConnectionCount(), 2u);
}

// ---- host ----

TEST(Host, PassesToTheLowestActivePlayerWhenTheHostLeaves) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  Enter(w, c, "Game-1");
  w.Step(0.2);
  a->LeaveRoom();
  ASSERT_TRUE(w.RunUntil([&] { return b->IsHost(); }));
  // b learns that it is host before this point, but c gets the news in a message of its own and
  // may be a step behind.
  w.Step(0.1);
  EXPECT_TRUE(b.rec.Has("host:2"));
  EXPECT_TRUE(c.rec.Has("host:2"));
  EXPECT_EQ(c->HostNumber(), 2u);
  EXPECT_TRUE(a.rec.Has("left"));
  EXPECT_TRUE(b.rec.Has("player-left:1"));
}

// Cutting the link sends no farewell, so the server can tell just from the silence. After 1 s it
// still counts a as present and host; within the next 5 s it gives up on it. The cut-off client
// comes to the same conclusion by itself and reports a timeout.
TEST(Host, PassesOnWhenTheHostDrops) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Peer& c = w.Connected("c");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  Enter(w, c, "Game-1");
  w.Step(0.2);
  w.Network().Sever("a");
  // Nothing happens until the silence is noticed.
  w.Step(1.0);
  EXPECT_EQ(c->HostNumber(), 1u);
  ASSERT_TRUE(w.RunUntil([&] { return b->IsHost() && c->HostNumber() == 2; }, 5));
  EXPECT_TRUE(c.rec.Has("player-left:1"));
  EXPECT_TRUE(a.rec.Has("disconnected:Timeout"));
}

TEST(Host, OnlyTheHostMayDoHostOperations) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  w.Step(0.2);

  b->LoadScene(5);
  b->SetRoomVisible(false);
  b->SetRoomOpen(false);
  b->DestroyAllObjects();
  // CreateObject returns a view id at once and the client holds the object until the answer comes,
  // so the refusal has to remove it again. The last argument asks for a room object, which needs
  // the host.
  uint32_t roomObject = b->CreateObject("Platform", {}, {}, Value(), true);
  a->CreateObject("Saw", {}, {}, Value(), true);
  w.Step(0.3);
  // Five calls give five refusals in the order sent. Visible and open travel in one kind of
  // message, hence two equal lines, and destroying everything is reported under DestroyObject.
  EXPECT_EQ(
      b.rec.With("op-failed"),
      (std::vector<std::string>{"op-failed:LoadScene:NotHost", "op-failed:SetRoomFlags:NotHost",
                                "op-failed:SetRoomFlags:NotHost", "op-failed:DestroyObject:NotHost",
                                "op-failed:CreateObject:NotHost"}));
  EXPECT_FALSE(b->Room()->objects.count(roomObject)) << "a refused object is taken back";
  EXPECT_TRUE(a.rec.With("scene").empty());
  // Zero covers two things: b's refused object never got here, and a gets no object line for the
  // one it created itself.
  EXPECT_EQ(a.rec.Count("object:"), 0u);
  const Room* room = w.GetServer().FindRoom("1", "Game-1");
  ASSERT_TRUE(room);
  EXPECT_TRUE(room->Options().visible);
  EXPECT_TRUE(room->Options().open);
  // Minus one is the number of a room in which no scene has been loaded, so b's LoadScene(5) left
  // no trace on the server.
  EXPECT_EQ(room->Scene().number, -1);
  EXPECT_EQ(b.rec.Count("object:"), 1u) << "the host's room object reached the other member";

  // The host may.
  a->LoadScene(5);
  a->SetRoomOpen(false);
  w.Step(0.2);
  EXPECT_TRUE(b.rec.Has("scene:5"));
  EXPECT_FALSE(room->Options().open);
  EXPECT_FALSE(b->Room()->options.open);
}

// ---- time-to-live ----

TEST(TimeToLive, DroppedPlayerKeepsItsSeatAndRejoinsIt) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1", GameRoom(4, 3000));
  Enter(w, b, "Game-1", GameRoom(4, 3000));
  uint32_t view = b->CreateObject("PersFreeWalk", {1, 4, 1}, {});
  b->SetLocalPlayerProperties({{"Score", Value(40)}});
  w.Step(0.2);

  w.Network().Sever("b");
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("player-left:2:inactive"); }, 5));
  EXPECT_TRUE(a->Room()->objects.count(view)) << "an inactive seat keeps its objects";
  EXPECT_FALSE(a->Room()->Find(2)->active);
  // b has to notice the cut by itself before it can reconnect; the server's view of it, checked
  // above, does not tell b anything.
  ASSERT_TRUE(w.RunUntil([&] { return !b->IsConnected(); }, 5));

  w.Network().Heal("b");
  ASSERT_TRUE(b->ReconnectAndRejoin());
  ASSERT_TRUE(w.RunUntil([&] { return b->InRoom(); }, 3));
  EXPECT_EQ(b->LocalPlayerNumber(), 2u);
  EXPECT_EQ(b->Room()->Local()->properties.at("Score"), Value(40));
  EXPECT_TRUE(b->Room()->objects.count(view));
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("entered:2"); }));
  EXPECT_TRUE(a->Room()->Find(2)->active);
  // Two seats, not three, show that b took back its old one rather than getting a new one beside
  // it.
  EXPECT_EQ(w.GetServer().FindRoom("1", "Game-1")->SeatCount(), 2u);
}

// The 3000 ms start when b leaves. At 2.5 s the seat must still be there, and the 2 s after that
// cover its end. The test needs the line "player-left:2" told apart from "player-left:2:inactive",
// since the first marks the final removal and the second just the absence.
TEST(TimeToLive, SeatGoesWithItsObjectsWhenTheTimeRunsOut) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1", GameRoom(4, 3000));
  Enter(w, b, "Game-1", GameRoom(4, 3000));
  uint32_t view = b->CreateObject("PersFreeWalk", {}, {});
  w.Step(0.2);
  b->LeaveRoom(true);
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("player-left:2:inactive"); }));
  w.Step(2.5);
  EXPECT_TRUE(a->Room()->Find(2));
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("player-left:2"); }, 2));
  EXPECT_FALSE(a->Room()->Find(2));
  EXPECT_TRUE(a.rec.Has("destroyed:" + std::to_string(view)));
  EXPECT_FALSE(a->Room()->objects.count(view));
  // Too late to rejoin.
  b->RejoinRoom("Game-1");
  // The client still asks, as it once had a seat, and the server gives the refusal because that
  // seat is gone.
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("join-failed:SeatNotFound"); }));
}

// With no time to live there is no inactive stage: the line is plain "player-left:2" right after
// the silence is noticed, and the object is destroyed with the player.
TEST(TimeToLive, WithoutTimeToLiveADroppedPlayerIsGoneAndItsObjectsToo) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  uint32_t view = b->CreateObject("PersFreeWalk", {}, {});
  w.Step(0.2);
  EXPECT_TRUE(a.rec.Has("object:" + std::to_string(view) + ":PersFreeWalk"));
  w.Network().Sever("b");
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("player-left:2"); }, 5));
  EXPECT_TRUE(a.rec.Has("destroyed:" + std::to_string(view)));
}

TEST(TimeToLive, QuickReconnectTakesTheSeatFromTheStaleConnection) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1", GameRoom(4, 3000));
  Enter(w, b, "Game-1", GameRoom(4, 3000));
  w.Step(0.2);
  // The same user comes back from another device before the server noticed anything.
  Peer& b2 = w.AddClient("b2");
  // The user id must be set before Connect. It is the same as b's, so the server sees one user
  // with two connections.
  b2->Settings().userId = "user-b";
  b2->Connect();
  ASSERT_TRUE(w.RunUntil([&] { return b2->IsConnected(); }));
  // Only the holder of the seat's token may take it.
  EXPECT_FALSE(b2->RejoinRoom("Game-1")) << "b2 never had a seat";
  b2->JoinRoom("Game-1");
  // The same user id is not enough to get b's seat, nor does it bring a second one: the user is
  // already in the room.
  ASSERT_TRUE(w.RunUntil([&] { return b2.rec.Has("join-failed:AlreadyInRoom"); }));
  // b itself reconnects over a new connection with its token.
  b->Disconnect();
  // One millisecond is less than the 10 ms trip to the server, so b starts to reconnect while the
  // server still takes the old connection for a live one.
  w.Step(0.001);
  ASSERT_TRUE(b->ReconnectAndRejoin());
  ASSERT_TRUE(w.RunUntil([&] { return b->InRoom(); }));
  EXPECT_EQ(b->LocalPlayerNumber(), 2u);
}

// ---- objects and streams ----

TEST(Objects, LateJoinerGetsTheObjectsAndTheSceneAndStreamsReachOthersOnly) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  a->LoadScene(5);
  uint32_t platform = a->CreateObject("Platform", {0, 1, 0}, {}, Value(3), true);
  uint32_t hero = b->CreateObject("PersFreeWalk", {1, 4, 1}, {}, Value(ValueArray{Value(2)}));
  // View ids are split into ranges of kViewsPerPlayer by owner: room objects use the first range
  // and player 2 starts at twice that size. This lets clients pick ids without asking the server
  // and without clashing.
  EXPECT_LT(platform, kViewsPerPlayer);
  EXPECT_GE(hero, 2 * kViewsPerPlayer);
  w.Step(0.2);

  Peer& c = w.Connected("c");
  Enter(w, c, "Game-1");
  EXPECT_EQ(c->Room()->scene.number, 5) << "a joiner gets the host's scene at once";
  // Checked with no further step after entering, so the objects must come with the join itself and
  // not trickle in later.
  ASSERT_EQ(c->Room()->objects.size(), 2u);
  EXPECT_EQ(c->Room()->objects.at(hero).templateName, "PersFreeWalk");
  EXPECT_EQ(c->Room()->objects.at(hero).owner, 2u);
  EXPECT_EQ(c->Room()->objects.at(platform).owner, 0u);
  EXPECT_EQ(c->Room()->objects.at(platform).data, Value(3));

  b->SendStream(hero, Value(Vector3{2, 4, 1}));
  c->SendStream(hero, Value(Vector3{9, 9, 9}));  // not c's view: dropped
  w.Step(0.2);
  // One stream at a and one at c account for b's update alone. Had c's been passed on, a would
  // have two and b one.
  ASSERT_EQ(a.rec.streams.size(), 1u);
  EXPECT_EQ(a.rec.streams[0].second, Value(Vector3{2, 4, 1}));
  EXPECT_EQ(c.rec.streams.size(), 1u);
  EXPECT_TRUE(b.rec.streams.empty());

  b->DestroyObject(hero);
  w.Step(0.2);
  EXPECT_TRUE(a.rec.Has("destroyed:" + std::to_string(hero)));
  EXPECT_FALSE(c->Room()->objects.count(hero));
  // a is host and may clear the room. What is left by now is the platform, which belongs to the
  // room (owner 0) and not to a player.
  a->DestroyAllObjects();
  w.Step(0.2);
  EXPECT_TRUE(c->Room()->objects.empty());
  EXPECT_TRUE(b->Room()->objects.empty());
}

// ---- connection ----

TEST(Connection, VersionMismatchIsRefusedWithItsCause) {
  // The server is pinned to version "1" and the client comes with "2". The missing "connected"
  // line shows that it is turned away before it counts as connected, rather than let in and then
  // dropped.
  ServerSettings s;
  s.gameVersion = "1";
  NetTestWorld w(s);
  Peer& old = w.AddClient("old", "2");
  old->Connect();
  ASSERT_TRUE(w.RunUntil([&] { return old.rec.Has("disconnected:VersionMismatch"); }));
  EXPECT_FALSE(old->IsConnected());
  EXPECT_EQ(old->LastDisconnectCause(), DisconnectCause::VersionMismatch);
  EXPECT_FALSE(old.rec.Has("connected"));
}

// The server's version is left unset, so both clients get in, but rooms are looked up per version.
// "Game-1" exists for version 1, and for the client with version 2 the same name is not found.
TEST(Connection, WithoutAFixedVersionOnlyEqualVersionsMeet) {
  NetTestWorld w;
  Peer& one = w.AddClient("one", "1");
  Peer& two = w.AddClient("two", "2");
  one->Connect();
  two->Connect();
  ASSERT_TRUE(w.RunUntil([&] { return one->IsConnected() && two->IsConnected(); }));
  Enter(w, one, "Game-1");
  two->JoinRoom("Game-1");
  ASSERT_TRUE(w.RunUntil([&] { return two.rec.Has("join-failed:RoomNotFound"); }));
}

TEST(Connection, DisconnectByTheClientIsReportedWithItsCause) {
  NetTestWorld w;
  Peer& a = w.Connected("a");
  Enter(w, a, "Game-1");
  a->Disconnect();
  // The state changes within the call, while the recorded line is looked for after a step.
  EXPECT_EQ(a->State(), ClientState::Disconnected);
  w.Step(0.1);
  EXPECT_TRUE(a.rec.Has("disconnected:ClientRequest"));
  // The room has no time to live to wait for, so it goes when the server learns that its last
  // player has left.
  ASSERT_TRUE(w.RunUntil([&] { return w.GetServer().RoomCount() == 0; }));
}

TEST(Connection, UnreachableServerFailsTheConnect) {
  NetTestWorld w;
  Peer& a = w.AddClient("a");
  a->Settings().serverAddress = "nobody-here";
  a->Connect();
  // Connect does not know yet that the address leads nowhere. It starts trying, and the failure is
  // reported once the attempt runs out.
  EXPECT_EQ(a->State(), ClientState::Connecting);
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("disconnected:ConnectFailed"); }, 5));
}

TEST(Connection, BestRegionIsTheShortestRoundTrip) {
  SimSettings sim;
  NetTestWorld w({}, sim);
  // Two more servers stand for other regions; the nearest one is "asia" here.
  Log logEu, logAsia;
  logEu.SetEcho(false);
  logAsia.SetEcho(false);
  auto epEu = w.Network().CreateEndpoint("eu-server");
  auto epAsia = w.Network().CreateEndpoint("asia-server");
  ServerSettings ss;
  ss.seed = 3;
  // The servers hold references to the endpoints and logs declared above. Locals are destroyed in
  // reverse order, so the servers go first; moving their declaration up would break that.
  Server eu(ss, *epEu, logEu), asia(ss, *epAsia, logAsia);
  w.Network().SetLink("eu-server", {0.08, 0, 0, 0});
  w.Network().SetLink("asia-server", {0.002, 0, 0, 0});
  w.Network().SetLink(NetTestWorld::kServerAddress, {0.04, 0, 0, 0});
  Peer& a = w.AddClient("a");
  a->Settings().regions = {{"eu", "eu-server"},
                           {"us", NetTestWorld::kServerAddress},
                           {"asia", "asia-server"},
                           {"void", "no-such-host"}};
  a->Connect();
  EXPECT_EQ(a->State(), ClientState::MeasuringRegions);
  // The world drives its own server alone, so the two extra ones are serviced in the condition,
  // with the world's clock. Without these calls they would never answer the measuring, nor accept
  // the connection to "asia".
  ASSERT_TRUE(w.RunUntil(
      [&] {
        eu.Service(w.Now());
        asia.Service(w.Now());
        return a->IsConnected();
      },
      5));
  EXPECT_EQ(a->ConnectedRegion(), "asia");
  // Results keep the order of the settings, one per region, even for the unreachable host: 0 is
  // "eu", 1 is "us", 3 is "void". A negative round trip means no answer, so it must not be
  // mistaken for the shortest.
  ASSERT_EQ(a->RegionPings().size(), 4u);
  EXPECT_LT(a->RegionPings()[3].roundTrip, 0) << "an unreachable region has no round trip";
  EXPECT_GT(a->RegionPings()[0].roundTrip, a->RegionPings()[1].roundTrip);

  // A fixed region is used as given; an unknown one fails with its cause.
  Peer& b = w.AddClient("b");
  b->Settings().regions = a->Settings().regions;
  b->Settings().fixedRegion = "us";
  b->Connect();
  // A plain wait is enough here because "us" is the world's own server, which Step services.
  ASSERT_TRUE(w.RunUntil([&] { return b->IsConnected(); }));
  EXPECT_EQ(b->ConnectedRegion(), "us");
  Peer& c = w.AddClient("c");
  c->Settings().regions = a->Settings().regions;
  c->Settings().fixedRegion = "mars";
  // An unknown region is found out before anything is sent, so Connect returns false, yet the
  // cause still reaches the listener on the next step.
  EXPECT_FALSE(c->Connect());
  w.Step(0.05);
  EXPECT_TRUE(c.rec.Has("disconnected:InvalidRegion"));
  a->Disconnect();
  b->Disconnect();
  w.Step(0.1);
}

// ---- limits ----

TEST(Limits, OverTheRateMessagesAreDroppedAndAPersistentOffenderIsDisconnected) {
  ServerSettings s;
  s.limits.messagesPerSecond = 10;
  s.limits.messageBurst = 10;
  s.limits.rateKickDrops = 20;
  NetTestWorld w(s);
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  Enter(w, b, "Game-1");
  w.Step(2.0);  // the buckets fill up again
  // Taken as a baseline, so the check below counts just the drops of this burst.
  uint64_t dropped = w.GetServer().Stats().rateDropped;
  // All 15 are raised before any time passes, so the bucket does not refill in between: its 10
  // tokens let 10 through and 5 are dropped.
  for (int i = 0; i < 15; ++i) a->RaiseEvent(1, Value(i), true);
  w.Step(0.2);
  EXPECT_EQ(w.GetServer().Stats().rateDropped - dropped, 5u);
  EXPECT_EQ(b.rec.events.size(), 10u);
  EXPECT_TRUE(a->IsConnected()) << "a short burst is not an offence worth a kick";

  // In 0.2 s the bucket regains about 2 tokens, so nearly all of these 60 are dropped, well past
  // the 20 that lead to a kick.
  for (int i = 0; i < 60; ++i) a->RaiseEvent(1, Value(i), true);
  ASSERT_TRUE(w.RunUntil([&] { return a.rec.Has("disconnected:RateLimited"); }));
  EXPECT_GE(w.GetServer().Stats().kicked, 1u);
}

TEST(Limits, RoomsPerServerAndPlayersPerRoom) {
  ServerSettings s;
  s.limits.maxRooms = 1;
  s.limits.maxPlayersPerRoom = 8;
  NetTestWorld w(s);
  Peer& a = w.Connected("a");
  Peer& b = w.Connected("b");
  Enter(w, a, "Game-1");
  b->CreateRoom("Game-2", GameRoom(4));
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("create-failed:ServerRoomLimit"); }));
  a->LeaveRoom();
  // The room must be gone before b tries again. While it exists, the limit of one room would
  // refuse the next request before its 9 seats could be judged.
  ASSERT_TRUE(w.RunUntil([&] { return w.GetServer().RoomCount() == 0; }));
  b->CreateRoom("Big", GameRoom(9));
  ASSERT_TRUE(w.RunUntil([&] { return b.rec.Has("create-failed:InvalidArgument"); }));
  b->CreateRoom("Default", GameRoom(0));
  ASSERT_TRUE(w.RunUntil([&] { return b->InRoom(); }));
  EXPECT_EQ(b->Room()->options.maxPlayers, 8) << "0 takes the server's maximum";
}

TEST(Limits, NicknamesAndRoomNamesAreRelayedAsData) {
  NetTestWorld w;
  // The length is passed because the text has a zero byte inside. 13 takes in the 12 characters
  // written plus the literal's closing zero, so the name also ends in a zero byte. Quotes, markup,
  // a format sign and a byte that is not valid UTF-8 must all come back unchanged.
  std::string odd("<b>\"x\"\\n\0\xff%s", 13);
  Peer& a = w.AddClient("a");
  a->Settings().nickname = odd;
  a->Connect();
  ASSERT_TRUE(w.RunUntil([&] { return a->IsConnected(); }));
  Enter(w, a, odd);
  Peer& b = w.Connected("b", true);
  ASSERT_TRUE(w.RunUntil([&] { return !b->RoomList().empty(); }));
  EXPECT_EQ(b->RoomList()[0].name, odd);
  b->JoinRoom(odd);
  ASSERT_TRUE(w.RunUntil([&] { return b->InRoom(); }));
  EXPECT_EQ(b->Room()->Find(1)->nickname, odd);
}

}  // namespace
}  // namespace romp::net::test
