/*
 * Runs hub players in a simulated world, makes a game start or a connection fail, and checks that
 * they end up in a hub room again with the right notice. Small helpers read the lobby, label, room
 * and notice afresh on each call, so RunUntil can poll them while scenes and connections change.
 * WalkInto brings a player to the point where a game start is under way, and the tests break
 * things from there. Times are simulated seconds.
 */
#include <gtest/gtest.h>

#include "HubWorld.h"
#include "PortalWalk.h"
#include "game/core/NetworkKeys.h"
#include "game/online/StatusNotice.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

// The hub finds its way back by itself: from a game that cannot be started and from a lost
// connection, telling the player what happens on the notice line.
namespace romp::test {
namespace {

using game::LobbyManager5;
using game::StatusNotice;

constexpr int kDuelsMode = -2;
constexpr int kDuelsScene = 2;
constexpr int kRunScene = 8;

// Uses EXPECT because gtest's ASSERT macros need a void function. A player that never gets its
// character is reported, yet the test goes on.
App& HubPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = OpenHub(world, name, [&](App& a) { StoreNickname(a, name); });
  EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 10)) << name;
  return app;
}

// A player whose game was built without the duels (an older build, say): its hub has the
// Duels portal, but not the scene behind it.
App& HubPlayerWithoutTheDuels(ScenarioWorld& world, const std::string& name) {
  // OpenHub would register the scenes through RegisterGameScenes, so this walks the scene list
  // itself to leave out index 2, and then has to register the templates with a call of its own.
  App& app = world.AddApp(name, [&](App& a) {
    for (const game::GameSceneEntry& scene : game::PartyGameScenes())
      if (scene.index != kDuelsScene) a.scenes().AddScene(scene.index, scene.name, scene.build);
    game::RegisterGameTemplates(a);
    StoreNickname(a, name);
  });
  app.scenes().LoadScene(game::Scenes::kHub);
  EXPECT_TRUE(world.RunUntil([&] { return InHubRoom(app) && OwnCharacter(app); }, 10)) << name;
  return app;
}

// Needs a lobby and a notice to exist. Says copes with either being absent, so it is the one to
// poll during a scene change.
StatusNotice& Notice(App& app) {
  StatusNotice* notice = Lobby(app)->notice.Get();
  EXPECT_NE(notice, nullptr) << "the hub builds its notice";
  return *notice;
}

// A hidden notice says nothing, even if it still holds the message.
bool Says(App& app, const char* message) {
  LobbyManager5* lobby = Lobby(app);
  StatusNotice* notice = lobby ? lobby->notice.Get() : nullptr;
  return notice && notice->IsShown() && notice->message() == message;
}

// A missing label gives a text of its own, so it cannot pass for the empty label expected after a
// loss.
std::string RoomLabel(App& app) {
  GameObject* label = app.scenes().Find("TRN");
  return label ? label->GetComponent<Text>()->text() : "<no label>";
}

// The case of the prefix matters: hub rooms start with "GAME-", rooms made for a game with
// "Game-", so "Game-5353" does not count as the hub.
bool BackInTheHub(App& app) {
  return InHubRoom(app) && OwnCharacter(app) && RoomName(app).rfind("GAME-", 0) == 0;
}

void WalkInto(ScenarioWorld& world, App& app, const std::string& portal) {
  PortalWalk walk;
  ASSERT_TRUE(walk.Start(app, portal)) << portal;
  // The condition itself moves the walk on by one Frame per check and is met when Frame returns
  // false. A failed ASSERT here leaves only this helper, not the calling test.
  ASSERT_TRUE(world.RunUntil([&] { return !walk.Frame(app); }, 5)) << "walked into " << portal;
  EXPECT_TRUE(Lobby(app)->startedGame);
}

TEST(HubRecovery, AGameWhoseSceneIsNotBuiltBringsThePlayerBackToTheHubAndTheNextPortalWorks) {
  ScenarioWorld world;
  App& app = HubPlayerWithoutTheDuels(world, "p1");
  ASSERT_FALSE(app.scenes().HasScene(kDuelsScene));

  WalkInto(world, app, std::to_string(kDuelsMode));
  ASSERT_TRUE(world.RunUntil([&] { return RoomName(app).rfind("Game-", 0) == 0; }, 5));
  const std::string duelsRoom = RoomName(app);
  EXPECT_TRUE(Lobby(app)->animatorLoading->GetBool("go"));
  // The start comes a second after the room was made; its load cannot happen.
  ASSERT_TRUE(world.RunUntil([&] { return Says(app, "This game is not available yet"); }, 3));
  // Has to be checked before the second walk, which is expected to log this same text.
  EXPECT_FALSE(app.log().Contains("Started Game"));
  // The flag must be down again here, or WalkInto's check that the next portal raises it would
  // prove nothing.
  EXPECT_FALSE(Lobby(app)->startedGame);
  EXPECT_FALSE(Lobby(app)->animatorLoading->GetBool("go")) << "no \"Loading...\" for good";

  ASSERT_TRUE(world.RunUntil([&] { return BackInTheHub(app); }, 10));
  EXPECT_EQ(app.scenes().activeScene().name, game::kHubSceneName);
  EXPECT_EQ(Characters(app).size(), 1u);
  EXPECT_EQ(world.server().FindRoom("1", duelsRoom), nullptr)
      << "nobody is left to wait in the room that cannot be played";
  // The notice was already up before the way back, so its brief time is over by the end of this
  // wait.
  world.Seconds(StatusNotice::kBriefSeconds);
  EXPECT_FALSE(Notice(app).IsShown());

  WalkInto(world, app, "6");
  ASSERT_TRUE(
      world.RunUntil([&] { return app.scenes().activeScene().buildIndex == kRunScene; }, 5));
  EXPECT_TRUE(app.log().Contains("Started Game"));
  EXPECT_EQ(RoomName(app).rfind("Game-", 0), 0u);
  EXPECT_NE(RoomName(app), duelsRoom);
}

// Where the player is when the connection goes, and how it comes back.
struct LossCase {
  const char* name;
  int portal;  // entered just before the loss; 0 for none
};

class LostConnection : public ::testing::TestWithParam<LossCase> {};

TEST_P(LostConnection, ShowsTheReconnectingNoticeThenIsBackInAHubRoomWithACharacter) {
  ScenarioWorld world;
  App& app = HubPlayer(world, "p1");
  const std::string label = RoomLabel(app);
  // The space after the name makes the match exact: a label for "GAME-123" would not pass for
  // "GAME-12".
  EXPECT_EQ(label.rfind(RoomName(app) + " ", 0), 0u) << label;
  EXPECT_FALSE(Notice(app).IsShown());
  if (GetParam().portal != 0) {
    WalkInto(world, app, std::to_string(GetParam().portal));
    // The start comes about a second after the room is made, so 0.05 s puts the loss in the middle
    // of it, before the game's scene loads.
    world.Seconds(0.05);
  }

  world.network().Sever("p1");
  // The client does not notice the cut at once, so the checks below wait until the lobby has
  // dropped its connected flag.
  ASSERT_TRUE(world.RunUntil([&] { return !Lobby(app)->connected1; }, 5));
  EXPECT_TRUE(Says(app, "Connection lost. Reconnecting..."));
  EXPECT_EQ(RoomLabel(app), "") << "the old room name went with the connection";
  EXPECT_FALSE(Lobby(app)->jumpButton->activeSelf()) << "no character to jump";
  EXPECT_FALSE(Lobby(app)->animatorLoading->GetBool("go"));
  // However long it takes, the notice stays while the game is reconnecting.
  world.Seconds(8);
  EXPECT_TRUE(Says(app, "Connection lost. Reconnecting..."));
  EXPECT_FALSE(InHubRoom(app));

  world.network().Heal("p1");
  ASSERT_TRUE(world.RunUntil([&] { return BackInTheHub(app); }, 20));
  EXPECT_TRUE(Says(app, "Reconnected"));
  EXPECT_EQ(RoomLabel(app).rfind(RoomName(app) + " ", 0), 0u) << RoomLabel(app);
  EXPECT_TRUE(Lobby(app)->jumpButton->activeSelf());
  EXPECT_EQ(app.scenes().activeScene().name, game::kHubSceneName);
  // "Reconnected" may have only just appeared, hence half a second more than its brief time.
  world.Seconds(StatusNotice::kBriefSeconds + 0.5);
  EXPECT_FALSE(Notice(app).IsShown());
  EXPECT_TRUE(BackInTheHub(app));
  // In the portal case this shows that the interrupted start was given up and not resumed after
  // the reconnect.
  EXPECT_FALSE(app.log().Contains("Started Game"));
}

// The case names become part of the test names, so they must be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(HubRecovery, LostConnection,
                         ::testing::Values(LossCase{"InTheHubRoom", 0},
                                           LossCase{"OnTheWayThroughAPortal", 6}),
                         [](const auto& c) { return std::string(c.param.name); });

// Disconnects the game makes itself, and a first connection, have nothing to report as lost.
TEST(HubRecovery, NoLostNoticeWhenNoConnectionWasLost) {
  {
    SCOPED_TRACE("the loading panel's cancel button");
    ScenarioWorld world;
    App& app = HubPlayer(world, "p1");
    WalkInto(world, app, "6");
    world.Seconds(0.05);
    Lobby(app)->CloseLoading();
    // Waiting for the drop first keeps the next wait from being met by the hub room the player is
    // just leaving.
    ASSERT_TRUE(world.RunUntil([&] { return !Lobby(app)->connected1; }, 5));
    ASSERT_TRUE(world.RunUntil([&] { return BackInTheHub(app); }, 10));
    EXPECT_FALSE(Notice(app).IsShown()) << Notice(app).message();
  }
  {
    SCOPED_TRACE("a first connection to a server that is not there yet");
    ScenarioWorld world;
    // Cut before the hub opens, so even the first attempt fails. HubPlayer would not do here, as
    // it waits for a room that cannot come.
    world.network().Sever(ScenarioWorld::kServerAddress);
    App& app = OpenHub(world, "p1", [](App& a) { StoreNickname(a, "p1"); });
    world.Seconds(5);
    // Proves that an attempt was really made and failed; without it the hidden notice would mean
    // little.
    EXPECT_TRUE(app.log().Contains("Disconnect from server ConnectFailed"));
    EXPECT_FALSE(Notice(app).IsShown()) << "the start cover says it is connecting";
    EXPECT_TRUE(Lobby(app)->onStartGamePanel->activeSelf());
  }
}

}  // namespace
}  // namespace romp::test
