#include <gtest/gtest.h>

#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/frontend/TestScenes.h"
#include "game/frontend/testing/ConnectToServer.h"
#include "game/frontend/testing/LobbyManager.h"
#include "present/ui/Button.h"
#include "scenario/ScenarioWorld.h"

namespace romp::game {
namespace {

using test::ScenarioWorld;

// Two players open the lobby test as the game builds it; one makes the room "123", the other
// sees it listed and joins, and the room goes to the hub together.
TEST(LobbyTestScene, ConnectsListsMakesAndJoinsTheRoomAndGoesToTheHubTogether) {
  ScenarioWorld world;
  App& host = world.AddApp("Host", RegisterGameScenes);
  App& guest = world.AddApp("Guest", RegisterGameScenes);
  for (App* app : {&host, &guest}) {
    app->scenes().LoadScene(kLobbyTestSceneIndex);
    world.Seconds(0.05);
    auto* connect = app->scenes().FindObjectOfType<ConnectToServer>();
    ASSERT_NE(connect, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return app->log().Contains("OnConnected"); }));
    EXPECT_TRUE(connect->btnStart.Get()->interactable()) << app->name();
  }
  host.scenes().FindObjectOfType<LobbyManager>()->CreateRoom();
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(host).InRoom(); }));
  const net::ClientRoom& room = *ScenarioWorld::ClientOf(host).Room();
  EXPECT_EQ(room.name, LobbyManager::kRoomName);
  EXPECT_EQ(room.options.maxPlayers, LobbyManager::kMaxPlayers);
  EXPECT_TRUE(room.options.visible);
  ASSERT_TRUE(world.RunUntil([&] { return host.scenes().activeScene().name == kHubSceneName; }));
  // The guest's lobby lists the room under the "test" line.
  auto listed = [&] {
    const std::vector<LogLine>& lines = guest.log().Lines();
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].text == "test" && lines[i + 1].text == LobbyManager::kRoomName) return true;
    return false;
  };
  ASSERT_TRUE(world.RunUntil(listed));
  guest.scenes().FindObjectOfType<LobbyManager>()->JoinRoom();
  ASSERT_TRUE(world.RunUntil([&] { return guest.scenes().activeScene().name == kHubSceneName; }));
  EXPECT_EQ(ScenarioWorld::ClientOf(guest).Room()->name, LobbyManager::kRoomName);
}

}  // namespace
}  // namespace romp::game
