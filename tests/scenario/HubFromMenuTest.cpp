// The hub opened on a connection that is already there: from the start menu's lobby, from a
// connection out of the lobby, from one still on its way, and (the old direct road) with none.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "game/GameScenes.h"

namespace romp::test {
namespace {

size_t ConnectAttempts(App& app) {
  const auto& lines = app.log().Lines();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.text == "Connecting to Server";
  }));
}

// A player whose game has not opened the hub yet; the case says where its connection stands.
App& AtTheMenusLobby(ScenarioWorld& world) {
  App& app = OpenStartMenu(world, "menu", [](App& a) { StoreNickname(a, "Menu"); });
  EXPECT_TRUE(world.RunUntil(
      [&] {
        return app.scenes().activeScene().buildIndex == game::Scenes::kEntry &&
               ScenarioWorld::ClientOf(app).State() == net::ClientState::InLobby;
      },
      10));
  return app;
}

App& ConnectedOutOfTheLobby(ScenarioWorld& world) {
  App& app = world.AddApp("connected", [](App& a) {
    game::RegisterGameScenes(a);
    StoreNickname(a, "Connected");
  });
  net::Client& client = ScenarioWorld::ClientOf(app);
  EXPECT_TRUE(client.Connect());
  EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
  EXPECT_EQ(client.State(), net::ClientState::Connected);
  return app;
}

App& StillConnecting(ScenarioWorld& world) {
  App& app = world.AddApp("connecting", [](App& a) {
    game::RegisterGameScenes(a);
    StoreNickname(a, "Connecting");
  });
  EXPECT_TRUE(ScenarioWorld::ClientOf(app).Connect());
  EXPECT_EQ(ScenarioWorld::ClientOf(app).State(), net::ClientState::Connecting);
  return app;
}

App& NotConnected(ScenarioWorld& world) {
  return world.AddApp("fresh", [](App& a) {
    game::RegisterGameScenes(a);
    StoreNickname(a, "Fresh");
  });
}

struct HubEntryCase {
  const char* name;
  std::function<App&(ScenarioWorld&)> prepare;
  size_t hubConnects;  // connection attempts the hub itself makes
};

class HubFromMenu : public ::testing::TestWithParam<HubEntryCase> {};

// The hub goes on from where the connection stands: into a hub room with a character at
// once, without a second connection (which would drop the menu's and draw a new identity).
TEST_P(HubFromMenu, TheHubPutsThePlayerInAHubRoomOnTheConnectionItFinds) {
  const HubEntryCase& c = GetParam();
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  App& app = c.prepare(world);
  ASSERT_FALSE(HasFailure());
  net::Client& client = ScenarioWorld::ClientOf(app);
  const size_t attemptsBefore = ConnectAttempts(app);
  const std::string userId = client.Settings().userId;

  ASSERT_TRUE(app.scenes().LoadScene(std::string_view(game::kHubSceneName)));
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 5));
  EXPECT_EQ(app.scenes().activeScene().buildIndex, game::Scenes::kHub);
  EXPECT_EQ(ConnectAttempts(app) - attemptsBefore, c.hubConnects);
  if (c.hubConnects == 0) {
    EXPECT_EQ(client.Settings().userId, userId) << "the identity it connected with";
  }
  EXPECT_EQ(RoomName(app).rfind("GAME-", 0), 0u) << RoomName(app);
  EXPECT_FALSE(Lobby(app)->startedGame);
  EXPECT_EQ(app.log().ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryConnection, HubFromMenu,
    ::testing::Values(HubEntryCase{"FromTheMenusLobby", AtTheMenusLobby, 0},
                      HubEntryCase{"ConnectedOutOfTheLobby", ConnectedOutOfTheLobby, 0},
                      HubEntryCase{"StillConnecting", StillConnecting, 0},
                      HubEntryCase{"NotConnected", NotConnected, 1}),
    [](const ::testing::TestParamInfo<HubEntryCase>& param) { return param.param.name; });

// Two players who came from the start menu meet in one hub room and see each other, each
// under its own name.
TEST(HubFromMenuMeeting, TwoPlayersFromTheMenuShareAHubRoomUnderTheirNames) {
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  App& ada = OpenStartMenu(world, "ada", [](App& a) { StoreNickname(a, "Ada"); });
  App& ben = OpenStartMenu(world, "ben", [](App& a) { StoreNickname(a, "Ben"); });
  for (App* app : {&ada, &ben}) {
    ASSERT_TRUE(world.RunUntil(
        [&] { return ScenarioWorld::ClientOf(*app).State() == net::ClientState::InLobby; }, 10))
        << app->name();
    ASSERT_TRUE(app->scenes().LoadScene(std::string_view(game::kHubSceneName)));
  }
  ASSERT_TRUE(world.RunUntil(
      [&] { return Characters(ada).size() == 2 && Characters(ben).size() == 2; }, 10));
  EXPECT_EQ(RoomName(ada), RoomName(ben));
  std::vector<std::string> names;
  for (const auto& [number, p] : ScenarioWorld::ClientOf(ada).Room()->players)
    names.push_back(p.nickname);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Ben"}));
}

}  // namespace
}  // namespace romp::test
