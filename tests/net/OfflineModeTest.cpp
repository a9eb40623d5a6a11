/*
 * Drives a client whose rooms exist only in its own memory, first built that way without an
 * endpoint, then switched over in the middle of an online session. Property writes show in the
 * room at once, while callbacks wait for the next Service, so the recorded lines are compared only
 * after a Service or a Step. The second test also watches the server's room count, which must fall
 * to 0 after the switch and stay there once the offline room exists.
 */
#include <gtest/gtest.h>

#include "NetTestWorld.h"

namespace romp::net::test {
namespace {

TEST(OfflineMode, RoomExistsOnlyHereAndCallbacksStillFire) {
  Log log;
  log.SetEcho(false);
  ClientSettings s;
  s.userId = "42";
  s.nickname = "Solo";
  s.startOffline = true;
  Client c(s, nullptr, log);
  Recorder rec;
  c.AddListener(&rec);
  EXPECT_TRUE(c.Connect());
  EXPECT_TRUE(rec.lines.empty()) << "callbacks come from Service, not from inside a call";
  c.Service(0.0);
  EXPECT_EQ(rec.lines, std::vector<std::string>{"connected"});
  EXPECT_TRUE(c.IsConnected());
  EXPECT_TRUE(c.OfflineMode());

  c.JoinLobby();
  RoomOptions o = GameRoom(1);
  o.visible = false;
  o.initialProperties = {{"Mode", Value(0)}};
  ASSERT_TRUE(c.CreateRoom("Offline123", o));
  c.Service(0.1);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"connected", "lobby", "created", "joined"}));
  ASSERT_TRUE(c.InRoom());
  EXPECT_EQ(c.Room()->name, "Offline123");
  EXPECT_TRUE(c.IsHost());
  EXPECT_EQ(c.LocalPlayerNumber(), 1u);
  EXPECT_EQ(c.Room()->properties.at("Mode"), Value(0));

  rec.lines.clear();
  c.SetRoomProperties({{"CurrentNumberLevel", Value(0)}});
  EXPECT_EQ(c.Room()->properties.at("CurrentNumberLevel"), Value(0));
  c.SetLocalPlayerProperties({{"Score", Value(3)}});
  PropertyMap stale{{"Score", Value(99)}};
  // The write expects Score to be 99 but it is 3, so it is refused: Score stays 3 and a
  // props-failed line takes the place of a player-props line.
  c.SetLocalPlayerProperties({{"Score", Value(4)}}, &stale);
  EXPECT_TRUE(c.RaiseEvent(1, Value(ValueArray{Value(2), Value(1001)}), false));
  uint32_t view = c.CreateObject("Hero", {}, {});
  EXPECT_NE(view, 0u);
  EXPECT_TRUE(c.LoadScene(5));
  c.Service(0.2);
  // Only the three property writes leave lines, in call order. The event, the client's own object
  // and its own scene load report nothing.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"room-props:{CurrentNumberLevel: 0}:by1",
                                                 "player-props:1:{Score: 3}:by1",
                                                 "props-failed:1:ExpectedMismatch"}));
  EXPECT_TRUE(rec.events.empty()) << "events go nowhere";
  EXPECT_EQ(c.Room()->Local()->properties.at("Score"), Value(3));
  EXPECT_EQ(c.Room()->scene.number, 5);
  EXPECT_TRUE(c.Room()->objects.count(view));

  rec.lines.clear();
  c.LeaveRoom();
  c.Service(0.3);
  c.Service(0.4);
  // Two Service passes run before this check, so it fixes the order of the lines but not which
  // pass delivers each.
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"left", "lobby"}));
  c.Disconnect();
  c.Service(0.5);
  EXPECT_EQ(rec.lines.back(), "disconnected:ClientRequest");
  EXPECT_FALSE(c.OfflineMode());
}

TEST(OfflineMode, SwitchedOnAtOnceWhileConnectedOnline) {
  NetTestWorld w;
  NetTestWorld::Peer& a = w.Connected("a");
  a->JoinOrCreateRoom("Game-1", GameRoom(4));
  ASSERT_TRUE(w.RunUntil([&] { return a->InRoom(); }));
  a.rec.lines.clear();
  a->SetOfflineMode(true);
  EXPECT_TRUE(a->OfflineMode());
  EXPECT_FALSE(a->InRoom());
  w.Step(0.05);
  EXPECT_EQ(a.rec.lines, (std::vector<std::string>{"disconnected:ClientRequest", "connected"}));
  // The server sees the online session end.
  ASSERT_TRUE(w.RunUntil([&] { return w.GetServer().RoomCount() == 0; }));
  a->JoinRandomOrCreateRoom({}, "Offline1", GameRoom(1));
  w.Step(0.05);
  EXPECT_TRUE(a->InRoom());
  EXPECT_EQ(a->Room()->name, "Offline1");
  EXPECT_EQ(w.GetServer().RoomCount(), 0u);
}

}  // namespace
}  // namespace romp::net::test
