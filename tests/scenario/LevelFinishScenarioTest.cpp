#include <gtest/gtest.h>

#include <string>

#include "LevelGame.h"
#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayersScore.h"
#include "game/match/SyncScreept1.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

constexpr const char* kRoom = "Game-5151";
constexpr const char* kSequence = "573961";
constexpr int kFirstScene = 5;
constexpr int kSecondScene = 7;

// Two players of a mix room in the first level of its sequence, whose scene brings the level's
// score counter and finish panel.
struct MixLevel : ::testing::Test {
  ScenarioWorld world;

  App& Host() {
    App& app = ConnectPlayer(world, "Anna");
    EXPECT_TRUE(OpenMixLevel(world, app, kRoom, kSequence, kFirstScene));
    return app;
  }
  // A returning player: its first-game bonus was paid long ago, so the start menu it leaves
  // to adds nothing and its coins are what the level paid.
  App& Guest() {
    App& app = ConnectPlayer(world, "Boris");
    app.store().SetInt(game::ProfileKeys::kFirstGameBonus, 2);
    EXPECT_TRUE(JoinLevel(world, app, kRoom, kFirstScene));
    return app;
  }

  static game::PlayersScore* Counter(App& app) {
    return app.scenes().FindObjectOfType<game::PlayersScore>();
  }
  static game::SyncScreept1* Sync(App& app) {
    return app.scenes().FindObjectOfType<game::SyncScreept1>();
  }
  void Streak(App& app, int pickups) {
    for (int i = 0; i < pickups; ++i) {
      Counter(app)->score += 1;
      world.Seconds(0.1);
    }
  }
};

TEST_F(MixLevel, TheFinishPanelPaysBothPlayersAndTheHostMovesTheRoomOn) {
  App& host = Host();
  App& guest = Guest();
  world.Seconds(0.7);        // both counters have reset "Score"
  Sync(guest)->StartTime();  // a tap on either client starts the shared clock
  ASSERT_TRUE(world.RunUntil([&] { return Sync(host)->serverTime >= 1; }));
  Streak(host, 3);   // 1 + 2 + 3
  Streak(guest, 2);  // 1 + 2
  ASSERT_TRUE(world.RunUntil([&] {
    return SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == 3 &&
           SeenPlayerInt(guest, "Anna", PlayerKeys::kScore) == 6;
  }));
  EXPECT_EQ(Counter(guest)->GetNicknames().front(), "Anna") << "the live table ranks by points";

  // Run the clock to the end of the mix level's 60 s.
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return PanelsOpen(host, guest); }));
  const int opened = FinishPanel(host)->startTime;
  EXPECT_GE(opened, 60);
  for (App* app : {&host, &guest}) {
    game::PanelFinishLevel& panel = *FinishPanel(*app);
    ASSERT_EQ(panel.nicknamesPlayers.size(), 2u);
    EXPECT_EQ(panel.nicknamesPlayers[0], "Anna");
    EXPECT_EQ(panel.scoresPlayers[0] + panel.scoresPlayersMooved[0], 6);
  }
  EXPECT_EQ(Coins(host), 6);
  EXPECT_EQ(Coins(guest), 3);
  EXPECT_EQ(guest.store().PendingChanges(), 0u) << "flushed at once";
  ASSERT_TRUE(world.RunUntil([&] {
    const auto& p = ScenarioWorld::ClientOf(guest).Room()->properties;
    auto it = p.find(RoomKeys::kCurrentNumberLevel);
    return it != p.end() && it->second.AsInt() == 1;
  }));

  world.Seconds(1.5);
  EXPECT_EQ(SeenPlayerInt(host, "Anna", PlayerKeys::kFullScore), 0) << "not before 2 s";
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) == 3 &&
               SeenPlayerInt(guest, "Anna", PlayerKeys::kFullScore) == 6;
      },
      1.5));

  // Five clock seconds after opening the host takes the room to the next level.
  ASSERT_TRUE(world.RunUntil([&] { return Sync(host)->serverTime >= opened + 5; }, 4));
  EXPECT_TRUE(InLevel(host, kFirstScene)) << "not before five clock seconds";
  ASSERT_TRUE(world.RunUntil([&] { return InLevel(host, kSecondScene); }, 2));
  ASSERT_TRUE(world.RunUntil([&] { return InLevel(guest, kSecondScene); }, 3));
  world.Seconds(1);
  EXPECT_EQ(SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore), 3) << "the total stays";
  EXPECT_EQ(SeenPlayerInt(host, "Boris", PlayerKeys::kScore), 0) << "the new level starts at 0";
  EXPECT_EQ(Coins(host), 6);
  EXPECT_EQ(Coins(guest), 3);
}

// The host's packets lag right after it loads the next level (its build of the scene takes a
// while), so the guest starts that level before it hears of the new clock. The guest must not
// take the last level's clock for this one's: no finish panel at the start, no second payment
// of the last level's points, and the new level's points are paid and totalled alike.
TEST_F(MixLevel, AGuestStartingTheNextLevelAheadOfTheHostsClockPaysEachLevelOnce) {
  App& host = Host();
  App& guest = Guest();
  world.Seconds(0.7);
  Sync(guest)->StartTime();
  ASSERT_TRUE(world.RunUntil([&] { return Sync(host)->serverTime >= 1; }));
  Streak(guest, 2);  // 1 + 2
  ASSERT_TRUE(
      world.RunUntil([&] { return SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == 3; }));
  net::SimLinkSettings lagging;
  lagging.latency = 0.4;
  host.scenes().AddSceneLoadedListener([&](const SceneInfo& scene) {
    if (scene.buildIndex == kSecondScene) world.network().SetLink("Anna", lagging);
  });
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return InLevel(guest, kSecondScene); }, 12));
  world.Seconds(1);
  EXPECT_FALSE(FinishPanel(guest)->IsOpen()) << "the new level has only begun";
  EXPECT_EQ(Coins(guest), 3) << "the last level is paid once";

  world.network().SetLink("Anna", {});
  Sync(host)->StartTime();
  ASSERT_TRUE(world.RunUntil([&] { return Sync(guest)->serverTime >= 1; }));
  Streak(guest, 1);
  ASSERT_TRUE(
      world.RunUntil([&] { return SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == 1; }));
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return FinishPanel(guest)->IsOpen(); }, 4));
  ASSERT_TRUE(
      world.RunUntil([&] { return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) == 4; }, 3));
  EXPECT_EQ(Coins(guest), 4) << "coins are the total";
}

TEST_F(MixLevel, APlayerWhoLeavesBeforeTheFinishGetsNothingForTheLevel) {
  App& host = Host();
  App& guest = Guest();
  world.Seconds(0.7);
  Sync(host)->StartTime();
  Streak(host, 1);
  Streak(guest, 3);
  ASSERT_TRUE(
      world.RunUntil([&] { return SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == 6; }));
  Sync(guest)->LeaveRoomButton();
  ASSERT_TRUE(world.RunUntil([&] { return guest.scenes().activeScene().buildIndex == 0; }));
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return FinishPanel(host)->IsOpen(); }));
  world.Seconds(2.5);
  EXPECT_EQ(Coins(host), 1);
  EXPECT_EQ(Coins(guest), 0) << "left before the panel";
}

TEST_F(MixLevel, APlayerWhoLeavesDuringThePanelKeepsWhatWasPaid) {
  App& host = Host();
  App& guest = Guest();
  world.Seconds(0.7);
  Sync(host)->StartTime();
  Streak(guest, 2);
  ASSERT_TRUE(
      world.RunUntil([&] { return SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == 3; }));
  Sync(host)->serverFloatTime = 58.2f;
  ASSERT_TRUE(world.RunUntil([&] { return FinishPanel(guest)->IsOpen(); }));
  EXPECT_EQ(Coins(guest), 3);
  EXPECT_EQ(guest.store().PendingChanges(), 0u) << "flushed before the player can leave";
  Sync(guest)->LeaveRoomButton();
  ASSERT_TRUE(world.RunUntil([&] { return guest.scenes().activeScene().buildIndex == 0; }));
  world.Seconds(1);
  EXPECT_EQ(Coins(guest), 3);
  // The host moves on alone.
  ASSERT_TRUE(world.RunUntil([&] { return InLevel(host, kSecondScene); }, 7));
}

}  // namespace
}  // namespace romp::test
