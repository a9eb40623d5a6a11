#include <gtest/gtest.h>

#include <cmath>

#include "HubWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/online/GameSettings.h"
#include "game/online/MasterManager.h"
#include "present/anim/Animator.h"
#include "present/ui/Button.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"

namespace romp::test {
namespace {

// Players arrive one after another, as they do: each opens the hub once the one before is in.
std::vector<App*> ArriveInTurn(ScenarioWorld& world, int count) {
  std::vector<App*> apps;
  for (int i = 0; i < count; ++i) {
    App& app = OpenHub(world, "p" + std::to_string(i + 1),
                       [i](App& a) { StoreNickname(a, "Player" + std::to_string(i + 1)); });
    EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 10)) << app.name();
    apps.push_back(&app);
  }
  return apps;
}

TEST(HubLobby, ThreePlayersShareOneHubRoomAndEachSeesThreeCharacters) {
  ScenarioWorld world;
  std::vector<App*> apps = ArriveInTurn(world, 3);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return std::all_of(apps.begin(), apps.end(),
                           [](App* a) { return Characters(*a).size() == 3; });
      },
      5));
  const std::string room = RoomName(*apps[0]);
  EXPECT_EQ(room.rfind("GAME-", 0), 0u) << room;
  for (App* app : apps) {
    EXPECT_EQ(RoomName(*app), room);
    const net::ClientRoom& r = *ScenarioWorld::ClientOf(*app).Room();
    EXPECT_EQ(r.options.maxPlayers, 7);
    EXPECT_EQ(r.options.playerTtlMs, 3000u);
    EXPECT_TRUE(r.options.publishUserIds);
    // Every player published its profile on joining.
    const net::Player& local = *r.Local();
    EXPECT_EQ(local.properties.at(game::PlayerKeys::kReadyToStart), net::Value(false));
    EXPECT_EQ(local.properties.at(game::PlayerKeys::kScore), net::Value(0));
    EXPECT_EQ(local.properties.at(game::PlayerKeys::kNumberOfHero), net::Value(0));
    // The room is shown with its name, and the hub is open: controls in, cover away.
    game::LobbyManager5* lobby = Lobby(*app);
    EXPECT_FALSE(lobby->onStartGamePanel->activeSelf());
    EXPECT_TRUE(lobby->jumpButton->activeSelf());
    EXPECT_TRUE(lobby->panelEmotions->activeSelf());
    EXPECT_EQ(app->scenes().Find("TRN")->GetComponent<Text>()->text(), room + " ");
    // The own character got the hub's fall settings around its creation point.
    game::ControllerPersFreeWalk* own = OwnCharacter(*app);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(lobby->menuController.Get(), own);
    EXPECT_FLOAT_EQ(own->fallDeep, -2);
    EXPECT_FLOAT_EQ(own->ySpawnInFall, 4);
    EXPECT_EQ(own->xSpawnInFall[0], own->xSpawnInFall[1]);
    EXPECT_EQ(own->zSpawnInFall[0], own->zSpawnInFall[1]);
    EXPECT_EQ(app->log().ErrorCount(), 0u);
  }
  // The first player opened the room and stayed in the hub: no game-room properties, no level.
  App& first = *apps[0];
  EXPECT_TRUE(first.log().Contains("Room Created"));
  EXPECT_TRUE(ScenarioWorld::ClientOf(first).Room()->properties.empty());
  EXPECT_EQ(first.scenes().activeScene().name, game::kHubSceneName);
  world.Seconds(2);
  for (App* app : apps) {
    EXPECT_EQ(app->scenes().activeScene().name, game::kHubSceneName) << app->name();
    EXPECT_FALSE(app->log().Contains("Started Game"));
  }
}

// A full hub room lands seven characters around four spawn points. Two that landed on one
// spot would be pushed out the same way on both clients, each by the other's copy, and chase
// each other across the plaza into a portal; every character must stay where it landed. The
// apps' seeds follow their place in the world: other apps before them give other landings.
TEST(HubLobby, SevenArrivalsStandWhereTheyLandedAndNoneDriftsIntoAPortal) {
  for (int appsBefore : {0, 4, 6}) {
    SCOPED_TRACE(appsBefore);
    ScenarioWorld world;
    for (int i = 0; i < appsBefore; ++i) world.AddApp("other" + std::to_string(i));
    std::vector<App*> apps = ArriveInTurn(world, 7);
    ASSERT_TRUE(world.RunUntil([&] { return Characters(*apps[0]).size() == 7; }, 5));
    world.Seconds(4);
    for (App* app : apps) {
      SCOPED_TRACE(app->name());
      EXPECT_EQ(app->scenes().activeScene().name, game::kHubSceneName);
      EXPECT_FALSE(Lobby(*app)->startedGame) << "went through a portal on its own";
      game::ControllerPersFreeWalk* own = OwnCharacter(*app);
      ASSERT_NE(own, nullptr);
      const Vector3 at = own->transform().position();
      const float dx = at.x - own->xSpawnInFall[0], dz = at.z - own->zSpawnInFall[0];
      EXPECT_LT(std::sqrt(dx * dx + dz * dz), 1.5f) << "drifted from where it landed";
    }
  }
}

TEST(HubLobby, AnEighthPlayerFindsTheRoomFullAndOpensANewHubRoom) {
  ScenarioWorld world;
  std::vector<App*> apps = ArriveInTurn(world, 8);
  ASSERT_EQ(apps.size(), 8u);
  ASSERT_TRUE(world.RunUntil([&] { return Characters(*apps[0]).size() == 7; }, 5));
  world.Seconds(1);
  const std::string full = RoomName(*apps[0]);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RoomName(*apps[i]), full);
    EXPECT_EQ(Characters(*apps[i]).size(), 7u) << apps[i]->name();
  }
  App& eighth = *apps[7];
  EXPECT_NE(RoomName(eighth), full);
  EXPECT_EQ(RoomName(eighth).rfind("GAME-", 0), 0u);
  EXPECT_EQ(ScenarioWorld::ClientOf(eighth).Room()->PlayerCount(), 1u);
  EXPECT_EQ(Characters(eighth).size(), 1u);
}

TEST(HubLobby, TheWatchdogRestartsAStuckConnectionUntilThePlayerGetsIn) {
  net::SimSettings sim;
  sim.connectTimeoutSeconds = 120;  // an attempt to an unreachable server just hangs
  ScenarioWorld world(sim);
  world.network().Sever(ScenarioWorld::kServerAddress);
  App& app = world.AddApp("p1", [](App& a) {
    game::RegisterGameScenes(a);
    StoreNickname(a, "Solo");
  });
  ScenarioWorld::ClientOf(app).Settings().connectTimeoutSeconds = 120;
  app.scenes().LoadScene(game::Scenes::kHub);
  auto attempts = [&] {
    return std::count_if(app.log().Lines().begin(), app.log().Lines().end(),
                         [](const LogLine& l) { return l.text == "Connecting to Server"; });
  };
  EXPECT_EQ(attempts(), 1);
  world.Seconds(10);
  world.network().Heal(ScenarioWorld::kServerAddress);
  // The first attempt went out while the server was away and is still hanging.
  world.Seconds(4.5);
  EXPECT_FALSE(InHubRoom(app));
  EXPECT_EQ(attempts(), 1);
  EXPECT_TRUE(Lobby(app)->animatorConnecting->GetBool("go"));
  // At 15 s the watchdog drops it; the new attempt reaches the server and the hub room.
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 3));
  EXPECT_GE(world.sim().now(), 15.0);
  EXPECT_EQ(attempts(), 2);
  EXPECT_TRUE(app.log().Contains("Disconnect from server ClientRequest"));
  EXPECT_FALSE(Lobby(app)->animatorConnecting->GetBool("go"));
  EXPECT_NE(OwnCharacter(app), nullptr);
  // In the room the watchdog rests.
  world.Seconds(20);
  EXPECT_TRUE(InHubRoom(app));
  EXPECT_EQ(attempts(), 2);
}

TEST(HubLobby, ALostConnectionReconnectsAndMakesANewCharacter) {
  ScenarioWorld world;
  App& app = OpenHub(world, "p1", [](App& a) { StoreNickname(a, "Solo"); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 5));
  world.network().Sever("p1");
  ASSERT_TRUE(world.RunUntil([&] { return !Lobby(app)->connected1; }, 5));
  EXPECT_TRUE(Lobby(app)->animatorConnecting->GetBool("go"));
  world.network().Heal("p1");
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(app); }, 20));
  ASSERT_NE(OwnCharacter(app), nullptr);
  // The dropped seat (and its character) waits out the room's time-to-live, then goes.
  ASSERT_TRUE(world.RunUntil([&] { return Characters(app).size() == 1; }, 5));
  EXPECT_TRUE(Characters(app)[0]->isMine());
}

TEST(HubLobby, APlayerWithoutANicknameChoosesOneBeforeConfirming) {
  ScenarioWorld world;
  App& other = OpenHub(world, "other", [](App& a) { StoreNickname(a, "Other"); });
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(other); }, 5));
  App& fresh = OpenHub(world, "fresh");
  ASSERT_TRUE(world.RunUntil([&] { return InHubRoom(fresh); }, 5));
  game::LobbyManager5* lobby = Lobby(fresh);
  ASSERT_TRUE(lobby->panelNickname->activeSelf());
  Button* ok = lobby->panelNickname->GetComponentInChildren<Button>();
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->interactable()) << "an empty name cannot be confirmed";
  // Until then the player goes by a readable default, kept as its nickname.
  const std::string fallback = ScenarioWorld::ClientOf(fresh).Settings().nickname;
  EXPECT_EQ(fallback.rfind("Player", 0), 0u) << fallback;
  EXPECT_EQ(fresh.store().GetString("PlayerNick"), fallback);

  InputField* field = lobby->inputField.Get();
  field->SetText("Zed");
  EXPECT_TRUE(ok->interactable());
  field->SetText("");
  EXPECT_FALSE(ok->interactable());
  lobby->CloseNicknamePanel();  // called by name even while disabled: nothing happens
  EXPECT_TRUE(lobby->panelNickname->activeSelf());
  EXPECT_EQ(fresh.store().GetString("PlayerNick"), fallback);

  field->SetText("Zed");
  ok->onClick.Invoke();
  EXPECT_FALSE(lobby->panelNickname->activeSelf());
  EXPECT_EQ(fresh.store().GetString("PlayerNick"), "Zed");
  EXPECT_EQ(fresh.store().PendingChanges(), 0u) << "flushed";
  EXPECT_EQ(game::MasterManager::Gamesettings(fresh)->Nickname(), "Zed");
  // The other player sees the new name.
  uint32_t number = ScenarioWorld::ClientOf(fresh).LocalPlayerNumber();
  ASSERT_TRUE(world.RunUntil(
      [&] {
        const net::Player* p = ScenarioWorld::ClientOf(other).Room()->Find(number);
        return p && p->nickname == "Zed";
      },
      3));
  // A stored nickname opens no panel and is the network nickname.
  EXPECT_FALSE(Lobby(other)->panelNickname->activeSelf());
  EXPECT_EQ(ScenarioWorld::ClientOf(other).Settings().nickname, "Other");
}

}  // namespace
}  // namespace romp::test
