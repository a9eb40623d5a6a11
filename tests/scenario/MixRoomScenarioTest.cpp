/*
 * Plays a whole mix game with two clients: the host creates the room and loads the first level,
 * the guest joins, and both are then carried through the levels to the final results. Each level
 * goes through the same order: wait for the tap, start the shared clock, score, let the clock run
 * out, check the pay, and wait for the room to move on. Scores and level numbers are mostly read
 * on the client that did not write them, which proves that they travelled. The running totals in
 * paid and the scene lists in visited tie the levels together at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/GameScenes.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayersScore.h"
#include "game/match/SyncScreept1.h"
#include "game/online/LevelSequence.h"

namespace romp::test {
namespace {

namespace RoomKeys = game::RoomKeys;
namespace PlayerKeys = game::PlayerKeys;

constexpr const char* kRoom = "Game-8080";
// Five different party levels 3 to 9, then the final results.
constexpr const char* kSequence = "846391";

struct MixRoom : ::testing::Test {
  // The scenes each app loaded, in order; the lists outlive the apps that fill them.
  std::map<std::string, std::unique_ptr<std::vector<int>>> visited;
  // Declared after visited because members are destroyed in reverse order: the apps and their
  // scene listeners must go before the lists they write into.
  ScenarioWorld world{net::SimSettings{}, 1.0 / 30.0};

  App& Connect(const std::string& name) {
    // Use each name once per test: a second call with the same name would free the list that the
    // first app's listener still points to.
    visited[name] = std::make_unique<std::vector<int>>();
    std::vector<int>* scenes = visited[name].get();
    App& app = world.AddApp(name, [scenes](App& a) {
      game::RegisterGameScenes(a);
      a.scenes().AddSceneLoadedListener(
          [scenes](const SceneInfo& scene) { scenes->push_back(scene.buildIndex); });
    });
    auto& client = ScenarioWorld::ClientOf(app);
    EXPECT_TRUE(client.Connect());
    EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
    return app;
  }

  // The scene number alone is not enough: the panel and the sync object must exist too, since the
  // test goes on to use the panel without a null check.
  static bool InScene(App& app, int scene) {
    return app.scenes().activeScene().buildIndex == scene &&
           app.scenes().FindObjectOfType<game::PanelFinishLevel>() != nullptr &&
           app.scenes().FindObjectOfType<game::SyncScreept1>() != nullptr;
  }
  static game::PanelFinishLevel* Panel(App& app) {
    return app.scenes().FindObjectOfType<game::PanelFinishLevel>();
  }
  static game::PlayersScore* Counter(App& app) {
    return app.scenes().FindObjectOfType<game::PlayersScore>();
  }
  // Both players' characters are in the scene, so the own one is picked by its flag; null until it
  // has been created.
  static game::PlayerStates_1* OwnStates(App& app) {
    for (auto* s : app.scenes().FindObjectsOfType<game::PlayerStates_1>(true))
      if (s->IsMine1) return s;
    return nullptr;
  }
  // The step between press and release lets the game see the button down for a frame; without it
  // both would fall into the same frame.
  void Tap(App& app) {
    app.input().FeedMousePosition({200, 200});
    app.input().FeedMouseButton(0, true);
    world.sim().Step();
    app.input().FeedMouseButton(0, false);
    world.sim().Step();
  }
  // Three quarters of the width lies in the right half whatever the screen size: 1280 pixels give
  // x = 960. Press and release must name the same finger, or the touch would stay down.
  static void HoldRunner(App& app, bool hold) {
    constexpr int kFinger = 3;
    const Vector2 right{static_cast<float>(app.screen().width()) * 0.75f, 200};
    if (hold)
      app.input().FeedTouchDown(kFinger, right);
    else
      app.input().FeedTouchUp(kFinger, right);
    app.input().FeedMouseButton(0, hold);
  }
  // Raises the score by one per pickup and leaves simulated time between them for the game to add
  // its streak bonus, so three pickups are expected to end at 6, not 3. Needs a loaded level, as
  // the counter is used without a null check.
  void Streak(App& app, int pickups) {
    for (int i = 0; i < pickups; ++i) {
      Counter(app)->score += 1;
      world.Seconds(0.1);
    }
  }
};

TEST_F(MixRoom, AMixRoomWalksAllFiveLevelsAndReachesSceneOne) {
  // The room as its creator writes it for the mix.
  App& host = Connect("Anna");
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.playerTtlMs = 3000;
  options.publishUserIds = true;
  options.lobbyKeys = {RoomKeys::kStart, RoomKeys::kMode, RoomKeys::kBlock};
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{game::Modes::kMix})},
                               {RoomKeys::kNumbersLevelsInGame, net::Value(kSequence)},
                               {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                               {RoomKeys::kStart, net::Value(false)},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})},
                               {RoomKeys::kBet, net::Value(int32_t{0})},
                               {RoomKeys::kBlock, net::Value("")}};
  ASSERT_TRUE(ScenarioWorld::ClientOf(host).CreateRoom(kRoom, options));
  ASSERT_TRUE(world.RunUntil([&] { return ScenarioWorld::ClientOf(host).InRoom(); }));
  // Worked out from the properties the room now holds rather than from the constant, so it also
  // shows that the sequence was stored readably; the first digit gives scene 8.
  const int first = game::LevelSequence::StartScene(
      game::Modes::kMix, ScenarioWorld::ClientOf(host).Room()->properties);
  ASSERT_EQ(first, kSequence[0] - '0');
  ASSERT_TRUE(ScenarioWorld::Session(host).LoadScene(first));
  ASSERT_TRUE(world.RunUntil([&] { return InScene(host, first); }));
  App& guest = Connect("Boris");
  // The guest never loads a scene itself: joining the room has to bring it to the host's level.
  ASSERT_TRUE(ScenarioWorld::ClientOf(guest).JoinRoom(kRoom));
  ASSERT_TRUE(world.RunUntil(
      [&] { return ScenarioWorld::ClientOf(guest).InRoom() && InScene(guest, first); }));

  std::map<std::string, int> paid;
  std::vector<int> played;
  for (int level = 0; level < 5; ++level) {
    const int scene = kSequence[level] - '0';
    SCOPED_TRACE("level " + std::to_string(level) + ", scene " + std::to_string(scene));
    // The wait spans the pause after the previous level's panel, during which both clients are
    // still in the old scene.
    ASSERT_TRUE(world.RunUntil([&] { return InScene(host, scene) && InScene(guest, scene); }, 8));
    played.push_back(scene);
    EXPECT_EQ(RoomInt(host, RoomKeys::kCurrentNumberLevel), level);
    // Both characters have had their intro and wait for a tap; nothing runs before it.
    ASSERT_TRUE(world.RunUntil(
        [&] {
          for (App* a : {&host, &guest}) {
            auto* s = OwnStates(*a);
            if (!s || s->statePers != game::PlayerStates_1::kWaitingForTap) return false;
          }
          return true;
        },
        8));
    // Checked on every level, so the clock must also have gone back to zero after the previous
    // level's 60 seconds.
    EXPECT_EQ(RoomInt(guest, RoomKeys::kServerTime), 0);
    // The guest taps on odd levels, the host on even ones; either starts the shared clock.
    App& tapper = level % 2 ? guest : host;
    Tap(tapper);
    // On the obstacle run the tapper's runner would run through the course's gates: held in
    // place (a resting finger on the right half, or the left mouse button), the points are the
    // test's own.
    if (scene == game::Scenes::SceneOfMode(game::Modes::kRun)) HoldRunner(tapper, true);
    ASSERT_TRUE(world.RunUntil([&] { return RoomInt(guest, RoomKeys::kServerTime) >= 1; }, 2));

    // Points differ per level and player: a streak of n pickups is worth 1 + 2 + ... + n.
    const int hostPickups = level + 1;
    // The host's pickups rise from 1 to 5 while the guest's fall from 5 to 1. On level 1 the host
    // makes 2 for 3 points and the guest 4 for 10.
    const int guestPickups = 5 - level;
    Streak(host, hostPickups);
    Streak(guest, guestPickups);
    const int hostPoints = hostPickups * (hostPickups + 1) / 2;
    const int guestPoints = guestPickups * (guestPickups + 1) / 2;
    // Each score is read on the other player's client, so both must have been published before the
    // clock runs out.
    ASSERT_TRUE(world.RunUntil([&] {
      return SeenPlayerInt(guest, "Anna", PlayerKeys::kScore) == hostPoints &&
             SeenPlayerInt(host, "Boris", PlayerKeys::kScore) == guestPoints;
    }));
    // Read before the panel opens, because the level's points are in the stored coins by then; the
    // difference is this level's pay alone and would show a double payment.
    const int coinsHost = host.store().GetInt(game::ProfileKeys::kCoin);
    const int coinsGuest = guest.store().GetInt(game::ProfileKeys::kCoin);

    // The level's 60 s run out on the clock itself; then the panel opens on both.
    EXPECT_FALSE(Panel(host)->IsOpen());
    // Two seconds more than the level lasts, to allow for the time already played and the panel's
    // opening.
    ASSERT_TRUE(
        world.RunUntil([&] { return Panel(host)->IsOpen() && Panel(guest)->IsOpen(); }, 62));
    EXPECT_GE(Panel(host)->startTime, 60);
    EXPECT_LE(Panel(host)->startTime, 61);
    // Called on every level, also where nothing was held, so that the run's finger and button are
    // not still down in later levels.
    HoldRunner(tapper, false);
    EXPECT_EQ(host.store().GetInt(game::ProfileKeys::kCoin) - coinsHost, hostPoints);
    EXPECT_EQ(guest.store().GetInt(game::ProfileKeys::kCoin) - coinsGuest, guestPoints);
    paid["Anna"] += hostPoints;
    paid["Boris"] += guestPoints;
    // The number moves on while the old scene is still showing, and the guest sees it as a room
    // property; after the last level it reaches 5.
    ASSERT_TRUE(world.RunUntil(
        [&] { return RoomInt(guest, RoomKeys::kCurrentNumberLevel) == level + 1; }, 2));
    ASSERT_TRUE(world.RunUntil(
        [&] {
          return SeenPlayerInt(host, "Boris", PlayerKeys::kFullScore) == paid["Boris"] &&
                 SeenPlayerInt(guest, "Anna", PlayerKeys::kFullScore) == paid["Anna"];
        },
        3));
    // The host moves the room on about five clock seconds after the panel opened.
    const int next = game::LevelSequence::SceneAt(kSequence, level + 1);
    if (next != game::Scenes::kFinalResults) {
      ASSERT_TRUE(world.RunUntil([&] { return InScene(host, next); }, 8));
    }
  }

  ASSERT_TRUE(world.RunUntil(
      [&] {
        return host.scenes().activeScene().buildIndex == game::Scenes::kFinalResults &&
               guest.scenes().activeScene().buildIndex == game::Scenes::kFinalResults;
      },
      8));
  // Leaves time for a stray further scene load to show up in the visited lists.
  world.Seconds(1);
  EXPECT_EQ(played, (std::vector<int>{8, 4, 6, 3, 9}));
  const std::vector<int> expected{8, 4, 6, 3, 9, game::Scenes::kFinalResults};
  // The whole list is compared, so a level loaded twice fails just as a detour would.
  EXPECT_EQ(*visited["Anna"], expected) << "the host visits the sequence, nothing else";
  EXPECT_EQ(*visited["Boris"], expected) << "the guest follows the host through it";
  for (App* app : {&host, &guest}) {
    SCOPED_TRACE(app->name());
    EXPECT_EQ(RoomInt(*app, RoomKeys::kCurrentNumberLevel), 5);
    EXPECT_EQ(SeenPlayerInt(*app, "Anna", PlayerKeys::kFullScore), paid["Anna"]);
    EXPECT_EQ(SeenPlayerInt(*app, "Boris", PlayerKeys::kFullScore), paid["Boris"]);
  }
  // Both players end on 35 points, earned in opposite order.
  EXPECT_EQ(paid["Anna"], 1 + 3 + 6 + 10 + 15);
  EXPECT_EQ(paid["Boris"], 15 + 10 + 6 + 3 + 1);
  // The entire coin balance equals the pay, so nothing else was added and both players started
  // from zero.
  EXPECT_EQ(host.store().GetInt(game::ProfileKeys::kCoin), paid["Anna"]);
  EXPECT_EQ(guest.store().GetInt(game::ProfileKeys::kCoin), paid["Boris"]);
}

}  // namespace
}  // namespace romp::test
