#include <gtest/gtest.h>

#include <set>

#include "engine/EngineTestSupport.h"
#include "game/core/NetworkKeys.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {
namespace {

// 50 frames make a second, so the frame counts below read as time: 30 frames are 0.6 s and 45 are
// 0.9 s.
constexpr double kFrame = 0.02;

// One player alone (the service's offline mode) in a stand-in hub: the lobby controller in an
// empty scene, with empty scenes 1 to 12 to be sent to.
struct Portal {
  App app;
  LobbyManager5* lobby = nullptr;

  explicit Portal(uint64_t seed = 1) : app(test::QuietApp("portal", seed)) {
    // The callback builds the scene's content, so the lobby controller appears when LoadScene(0)
    // runs and not here. The session is therefore attached and connected before the controller
    // exists.
    app.scenes().AddScene(0, "Hub stand-in",
                          [](App& a) { a.CreateObject("Lobby")->AddComponent<LobbyManager5>(); });
    for (int i = 1; i <= 12; ++i)
      app.scenes().AddScene(i, "Scene " + std::to_string(i), [](App&) {});
    auto& session = net::NetworkSession::Attach(app, {}, nullptr);
    session.client().SetOfflineMode(true);
    Frame();  // the offline "connected"; nobody listens yet
    app.scenes().LoadScene(0);
    // The pointer belongs to the hub scene's content; the tests read it only while scene 0 is
    // still active.
    lobby = app.scenes().FindObjectOfType<LobbyManager5>();
  }
  net::Client& client() { return net::NetworkSession::Of(app)->client(); }
  void Frame() { app.Frame(kFrame); }
  // Checks before each frame, so a condition that already holds costs no time, and once more at
  // the end, so the last frame counts too. The result is false when the time runs out.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  int Scene() { return app.scenes().activeScene().buildIndex; }
  // Follows the room pointer without a check, so call it only after RoomMade has been seen.
  const net::PropertyMap& Room() { return client().Room()->properties; }
  // The room is ours once the service has told the lobby it was created.
  bool RoomMade() { return app.log().Contains("Room Created"); }
};

TEST(LobbyManager5Portal, APortalWaitsForTheLobbyThenMakesARoomAndStartsItsFirstScene) {
  struct Case {
    int portal;
    bool full;  // a checkpoint-course portal
    int maxPlayers;
    const char* sequence;  // null: the mix's own
    int scene;             // -1: the first digit of the sequence
  };
  // The expected scene is given apart from the sequence because the two can differ: portal 8
  // writes "101" but starts scene 10, and portal -2 writes "01" but starts scene 2. Only the mix
  // takes its scene from the first digit.
  for (Case c : {Case{-2, false, 4, "01", 2}, Case{0, false, 4, nullptr, -1},
                 Case{1, false, 4, "31", 3}, Case{6, false, 4, "81", 8}, Case{7, false, 4, "91", 9},
                 Case{8, true, 8, "101", 10}, Case{10, true, 8, "121", 12}}) {
    SCOPED_TRACE(c.portal);
    Portal p;
    ASSERT_NE(p.lobby, nullptr);
    if (c.full)
      p.lobby->ConnectToPortalFullGames(c.portal);
    else
      p.lobby->ConnectToPortal(c.portal);
    EXPECT_TRUE(p.lobby->startedGame);
    EXPECT_EQ(LobbyManager5::NUMBERMODE(p.app), c.portal);
    // Out of every room and not in the lobby: the search waits.
    for (int i = 0; i < 30; ++i) p.Frame();
    // After 0.6 s a search that did not wait would have made its room.
    EXPECT_FALSE(p.client().InRoom());
    p.client().JoinLobby();
    ASSERT_TRUE(p.RunUntil([&] { return p.RoomMade(); }, 1));
    // A portal's room is a game room: the hub stays as it is, no hub room, no character.
    EXPECT_FALSE(p.lobby->connected1);
    const net::ClientRoom& room = *p.client().Room();
    EXPECT_EQ(room.name.rfind("Game-", 0), 0u) << room.name;
    EXPECT_EQ(room.options.maxPlayers, c.maxPlayers);
    EXPECT_EQ(room.options.playerTtlMs, 3000u);
    EXPECT_EQ(room.options.lobbyKeys, (std::vector<std::string>{"Start", "Mode", "Block"}));
    const net::PropertyMap& props = p.Room();
    const std::string sequence = props.at(RoomKeys::kNumbersLevelsInGame).AsString();
    if (c.sequence) {
      EXPECT_EQ(sequence, c.sequence);
    }
    EXPECT_EQ(props.at(RoomKeys::kMode), net::Value(c.portal));
    EXPECT_EQ(props.at(RoomKeys::kCurrentNumberLevel), net::Value(0));
    EXPECT_EQ(props.at(RoomKeys::kStart), net::Value(false));
    EXPECT_EQ(props.at(RoomKeys::kServerTime), net::Value(0));
    EXPECT_EQ(props.at(RoomKeys::kBlock), net::Value(""));
    // The lobby keeps its own copy of the sequence, which has to agree with the room's.
    EXPECT_EQ(p.lobby->numbers, sequence);
    // The first scene waits a second after the room is made.
    for (int i = 0; i < 45; ++i) p.Frame();
    // 0.9 s after the room was made the hub is still active; the 0.2 s allowed next reaches past
    // the full second.
    EXPECT_EQ(p.Scene(), 0);
    ASSERT_TRUE(p.RunUntil([&] { return p.Scene() != 0; }, 0.2));
    // For a mix of "473961" this gives '4' - '0' = 4.
    const int expected = c.scene >= 0 ? c.scene : sequence[0] - '0';
    EXPECT_EQ(p.Scene(), expected);
    EXPECT_TRUE(p.app.log().Contains("Started Game"));
    EXPECT_EQ(p.app.log().ErrorCount(), 0u);
  }
}

TEST(LobbyManager5Portal, TheRoomsRandomValuesStayInTheirRanges) {
  std::set<int> bets, islands;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Portal p(seed);
    p.lobby->ConnectToPortal(6);
    p.client().JoinLobby();
    ASSERT_TRUE(p.RunUntil([&] { return p.RoomMade(); }, 1));
    // A missing type match yields -1, which fails the lower bound.
    const int bet = p.Room().at(RoomKeys::kBet).AsInt(-1);
    const int island = p.Room().at(RoomKeys::kIsland).AsInt(-1);
    EXPECT_GE(bet, 0);
    EXPECT_LT(bet, 20);
    EXPECT_GE(island, 0);
    EXPECT_LT(island, 360);
    bets.insert(bet);
    islands.insert(island);
  }
  // Sixty draws from 20 rows should give far more than 10 different ones, so the limit leaves room
  // for chance but catches a constant.
  EXPECT_GT(bets.size(), 10u) << "the row is drawn, not fixed";
  EXPECT_GT(islands.size(), 30u);
}

TEST(LobbyManager5Portal, TheAnyRoomPortalWithNoRoomMakesOneOfModeZeroToSix) {
  std::set<int> modes;
  for (uint64_t seed = 1; seed <= 80; ++seed) {
    Portal p(seed);
    p.lobby->ConnectToPortal(-1);
    p.client().JoinLobby();
    ASSERT_TRUE(p.RunUntil([&] { return p.RoomMade(); }, 1));
    const int mode = p.Room().at(RoomKeys::kMode).AsInt(-99);
    // The -1 passed in is a request for any room; the mode drawn for the new room has to replace
    // it.
    EXPECT_EQ(mode, LobbyManager5::NUMBERMODE(p.app));
    EXPECT_EQ(p.client().Room()->options.maxPlayers, 4);
    const std::string& name = p.client().Room()->name;
    // Skips the five characters of "Game-" to reach the number.
    EXPECT_LT(std::stoi(name.substr(5)), 999) << name;
    modes.insert(mode);
    ASSERT_TRUE(p.RunUntil([&] { return p.Scene() != 0; }, 1.5));
    // A drawn mode 4 starts scene 6; mode 0 is the mix and starts at its first digit.
    EXPECT_EQ(p.Scene(), mode == 0 ? p.Room().at(RoomKeys::kNumbersLevelsInGame).AsString()[0] - '0'
                                   : mode + 2);
  }
  // Comparing whole sets shows both that all seven modes come up within 80 seeds and that nothing
  // else does.
  EXPECT_EQ(modes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(LobbyManager5Portal, ARoomWithBadSequenceDataStartsTheFinalResults) {
  struct Case {
    const char* what;
    net::PropertyMap values;
  };
  const Case cases[] = {
      {"position past the end", {{RoomKeys::kCurrentNumberLevel, net::Value(40)}}},
      {"negative position", {{RoomKeys::kCurrentNumberLevel, net::Value(-1)}}},
      {"sequence of the wrong type", {{RoomKeys::kNumbersLevelsInGame, net::Value(5.5f)}}},
      {"no digit", {{RoomKeys::kNumbersLevelsInGame, net::Value("?1")}}},
      {"empty sequence", {{RoomKeys::kNumbersLevelsInGame, net::Value("")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Portal p;
    // Portal 0 is needed here: the other modes work out their scene from the mode and would not
    // read the damaged data.
    p.lobby->ConnectToPortal(0);
    p.client().JoinLobby();
    // The rewrite must come after the lobby has written its own values, or it would be
    // overwritten, and within the second before the start, when the room is read again.
    ASSERT_TRUE(p.RunUntil([&] { return p.RoomMade(); }, 1));
    // Somebody rewrites the room before the start.
    p.client().SetRoomProperties(c.values);
    ASSERT_TRUE(p.RunUntil([&] { return p.Scene() != 0; }, 1.5));
    EXPECT_EQ(p.Scene(), 1);
  }
}

TEST(LobbyManager5Portal, OnlyTheHostWritesTheRoomOrStartsTheGame) {
  Portal p;
  // Mode 6 would start scene 8, so staying in scene 0 shows that the missing room stopped the
  // start and not a mode without a scene.
  LobbyManager5::NUMBERMODE(p.app) = 6;
  // Not in a room at all: nothing to write, nothing to load.
  p.lobby->SetCustomParametrs();
  p.lobby->OnClick_StartGame();
  p.Frame();
  EXPECT_EQ(p.Scene(), 0);
  EXPECT_TRUE(p.lobby->numbers.empty());
  EXPECT_FALSE(p.app.log().Contains("Started Game"));
}

}  // namespace
}  // namespace romp::game
