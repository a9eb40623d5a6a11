/*
 * Runs whole clients on a simulated network and checks how a portal or the menu's mode search puts
 * them into a game room. HubPlayer brings a client into a hub room, EnterPortal hands it to the
 * lobby, and the tests then advance the world until the room name, the room properties or the
 * active scene changes. The clients of a test share one world, so the order in which they enter
 * decides who creates a room and who finds it listed.
 */
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/online/CreateRoomMenu.h"
#include "present/anim/Animator.h"

namespace romp::test {
namespace {

// Empty stand-ins for the scenes a game room is sent to, where the build list has none yet.
void AddStandInScenes(App& app) {
  // Scenes the app already has are kept. Index 0 lies outside the range, so a test that needs a
  // start scene has to add its own.
  for (int i = 1; i <= 12; ++i)
    if (!app.scenes().HasScene(i))
      app.scenes().AddScene(i, "Stand-in " + std::to_string(i), [](App&) {});
}

App& HubPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = OpenHub(world, name, [&](App& a) {
    StoreNickname(a, name);
    AddStandInScenes(a);
  });
  // ASSERT_TRUE cannot be used in a function that returns a value, so a player who misses the hub
  // within 10 s is reported by name and the test carries on.
  EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 10)) << name;
  return app;
}

// What the portal does: the own walking character goes, then the lobby takes over.
void EnterPortal(App& app, int portal) {
  // A player without a character skips the removal and still enters. The lobby pointer below is
  // used unchecked, so call this only while the client has a lobby.
  if (game::ControllerPersFreeWalk* own = OwnCharacter(app))
    ScenarioWorld::Session(app).Destroy(&own->gameObject());
  Lobby(app)->ConnectToPortal(portal);
}

// A prefix test that depends on case: "Game-" marks a game room, while the hub rooms in these
// tests start with "GAME-".
bool InGameRoom(App& app) { return RoomName(app).rfind("Game-", 0) == 0; }
int SceneOf(App& app) { return app.scenes().activeScene().buildIndex; }

// Called for the creator and the joiner alike, so both must see the same room properties.
void ExpectRunRoom(App& app) {
  SCOPED_TRACE(app.name());
  const net::PropertyMap& p = ScenarioWorld::ClientOf(app).Room()->properties;
  // A failed ASSERT here leaves only this helper, not the calling test. It also keeps the later
  // at() for the bet from throwing.
  ASSERT_TRUE(p.count(game::RoomKeys::kBet));
  EXPECT_EQ(p.at(game::RoomKeys::kMode), net::Value(6));
  EXPECT_EQ(p.at(game::RoomKeys::kNumbersLevelsInGame), net::Value("81"));
  EXPECT_EQ(p.at(game::RoomKeys::kCurrentNumberLevel), net::Value(0));
  EXPECT_EQ(p.at(game::RoomKeys::kStart), net::Value(false));
  EXPECT_EQ(p.at(game::RoomKeys::kServerTime), net::Value(0));
  const int bet = p.at(game::RoomKeys::kBet).AsInt(-1);
  EXPECT_GE(bet, 0);
  EXPECT_LT(bet, 20);
}

TEST(PortalMatchmaking, TwoPlayersThroughTheSamePortalMeetInTheSameLevel) {
  ScenarioWorld world;
  App& first = HubPlayer(world, "p1");
  App& second = HubPlayer(world, "p2");
  App& stays = HubPlayer(world, "p3");
  const std::string hub = RoomName(first);
  ASSERT_EQ(RoomName(second), hub);

  EnterPortal(first, 6);
  EXPECT_EQ(game::LobbyManager5::NUMBERMODE(first), 6);
  EXPECT_TRUE(Lobby(first)->animatorLoading->GetBool("go"));
  ASSERT_TRUE(world.RunUntil([&] { return InGameRoom(first); }, 5));
  // Taken as soon as the room is seen, before waiting for the scene, so the difference below
  // measures the delay between room and level.
  const double created = world.sim().now();
  EXPECT_TRUE(ScenarioWorld::ClientOf(first).IsHost());
  EXPECT_EQ(ScenarioWorld::ClientOf(first).Room()->options.maxPlayers, 4);
  EXPECT_EQ(SceneOf(first), game::Scenes::kHub) << "the level waits a second";
  ASSERT_TRUE(world.RunUntil([&] { return SceneOf(first) == 8; }, 3));
  EXPECT_NEAR(world.sim().now() - created, 1.0, 0.2);
  EXPECT_TRUE(first.log().Contains("Started Game"));
  ExpectRunRoom(first);

  // Enters only after the first player's level has loaded, so this also covers joining a room
  // whose game has already begun.
  EnterPortal(second, 6);
  ASSERT_TRUE(world.RunUntil([&] { return InGameRoom(second); }, 5));
  EXPECT_EQ(RoomName(second), RoomName(first)) << "the second found the room in the list";
  ASSERT_TRUE(world.RunUntil([&] { return SceneOf(second) == 8; }, 2));
  EXPECT_FALSE(ScenarioWorld::ClientOf(second).IsHost());
  ExpectRunRoom(second);
  world.Seconds(2);
  for (App* app : {&first, &second}) {
    SCOPED_TRACE(app->name());
    EXPECT_EQ(SceneOf(*app), 8);
    EXPECT_EQ(ScenarioWorld::ClientOf(*app).Room()->PlayerCount(), 2u);
    EXPECT_TRUE(Characters(*app).empty()) << "no walking character in the level";
    EXPECT_EQ(app->log().ErrorCount(), 0u);
  }
  // The joiner wrote nothing over the creator's room.
  EXPECT_FALSE(second.log().Contains("Started Game"));
  // The one who stayed is still in the hub.
  EXPECT_EQ(RoomName(stays), hub);
  EXPECT_EQ(stays.scenes().activeScene().name, game::kHubSceneName);
}

TEST(PortalMatchmaking, CancellingTheLoadingGoesBackToTheHubAndNotIntoAGame) {
  ScenarioWorld world;
  App& app = HubPlayer(world, "p1");
  // Counted before the portal because reaching the hub may already have logged this line; only an
  // increase proves a new pass through the lobby.
  const size_t joinsBefore =
      std::count_if(app.log().Lines().begin(), app.log().Lines().end(),
                    [](const LogLine& l) { return l.text == "Joined Lobby"; });
  EnterPortal(app, 6);
  // Long enough for the search to begin, yet far short of the one second a created room waits
  // before its level.
  world.Seconds(0.05);
  Lobby(app)->CloseLoading();
  EXPECT_FALSE(Lobby(app)->startedGame);
  EXPECT_FALSE(Lobby(app)->animatorLoading->GetBool("go"));
  // EnterPortal removed the old character, so requiring one again keeps the wait from passing on
  // the state before the portal.
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 10));
  // Outlasts the one-second level delay, so a start left pending by the cancelled search would
  // show up in the checks below.
  world.Seconds(2);
  EXPECT_GT(std::count_if(app.log().Lines().begin(), app.log().Lines().end(),
                          [](const LogLine& l) { return l.text == "Joined Lobby"; }),
            static_cast<long>(joinsBefore))
      << "the reconnection went through the lobby";
  EXPECT_EQ(RoomName(app).rfind("GAME-", 0), 0u) << RoomName(app);
  EXPECT_EQ(app.scenes().activeScene().name, game::kHubSceneName);
  EXPECT_FALSE(app.log().Contains("Started Game"));
  EXPECT_FALSE(Lobby(app)->IsInvoking());
  // The given-up search stays given up: nothing tries to make a room from the hub room.
  EXPECT_FALSE(app.log().Contains("already in a room"));
  EXPECT_FALSE(app.log().Contains("another room operation"));
}

TEST(PortalMatchmaking, ACourseRoomHoldsEightAndPlaysItsOwnScene) {
  ScenarioWorld world;
  App& first = HubPlayer(world, "p1");
  // Repeats the removal from EnterPortal because that helper always ends in ConnectToPortal, and
  // this test needs the other lobby call.
  if (game::ControllerPersFreeWalk* own = OwnCharacter(first))
    ScenarioWorld::Session(first).Destroy(&own->gameObject());
  Lobby(first)->ConnectToPortalFullGames(8);
  ASSERT_TRUE(world.RunUntil([&] { return SceneOf(first) == 10; }, 5));
  const net::ClientRoom& room = *ScenarioWorld::ClientOf(first).Room();
  EXPECT_EQ(room.options.maxPlayers, 8);
  EXPECT_EQ(room.properties.at(game::RoomKeys::kNumbersLevelsInGame), net::Value("101"));
  EXPECT_EQ(room.properties.at(game::RoomKeys::kMode), net::Value(8));
}

TEST(PortalMatchmaking, TheMenuSearchByModeSkipsTheHubRoomAndJoinsThePortalRoom) {
  ScenarioWorld world;
  // This player stays behind so that the hub room still exists and is listed beside the run room.
  App& walker = HubPlayer(world, "p1");
  App& runner = HubPlayer(world, "p2");
  EnterPortal(runner, 6);
  ASSERT_TRUE(world.RunUntil([&] { return SceneOf(runner) == 8; }, 5));

  // A start-menu player, connected and in the lobby.
  App& menu = world.AddApp("menu", [](App& a) {
    AddStandInScenes(a);
    a.scenes().AddScene(0, "Menu stand-in", [](App& b) {
      b.CreateObject("CreateRoomMenu")->AddComponent<game::CreateRoomMenu>();
    });
  });
  // Loading the scene creates the CreateRoomMenu object that the search below looks up.
  menu.scenes().LoadScene(0);
  net::Client& client = ScenarioWorld::ClientOf(menu);
  client.Connect();
  ASSERT_TRUE(world.RunUntil([&] { return client.IsConnected(); }, 5));
  client.JoinLobby();
  // Both rooms are listed: the hub room (no mode) and the run room.
  ASSERT_TRUE(world.RunUntil([&] { return client.RoomList().size() == 2; }, 5));
  // With the hub room in front, a search that simply took the first entry would end up there, so
  // joining the runner's room shows that the mode was compared.
  EXPECT_TRUE(client.RoomList().front().properties.empty()) << "the hub room is listed first";
  menu.scenes().FindObjectOfType<game::CreateRoomMenu>()->OnClick_CreateOrJoinModes(6);
  ASSERT_TRUE(world.RunUntil([&] { return InGameRoom(menu); }, 5));
  EXPECT_EQ(RoomName(menu), RoomName(runner));
  EXPECT_EQ(game::CreateRoomMenu::NUMBERMODE(menu), 6);
  // The room's game is under way: the newcomer follows its host into the level.
  ASSERT_TRUE(world.RunUntil([&] { return SceneOf(menu) == 8; }, 2));
  EXPECT_EQ(RoomName(walker).rfind("GAME-", 0), 0u);
}

}  // namespace
}  // namespace romp::test
