#pragma once

// Players of a duels room on the simulated network taken straight into one duel: the host
// publishes a chosen series (as `romp --duels` does), Start is pressed, and the first duel of
// the series plays on every client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelGame.h"
#include "ScenarioWorld.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SyncScreept2.h"

namespace romp::test {

inline constexpr const char* kDuelsRoom = "Game-duels";

// A duels room as matchmaking opens it: no series yet, not started, at the first duel.
inline net::RoomOptions DuelsRoomOptions() {
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.initialProperties = {{game::RoomKeys::kMode, net::Value(int32_t{game::Modes::kDuels})},
                               {game::RoomKeys::kStart, net::Value(false)},
                               {game::RoomKeys::kBlock, net::Value("")},
                               {game::RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})}};
  return options;
}

// In the duels scene once it has set up.
inline bool InDuels(App& app) {
  return app.scenes().activeScene().buildIndex == game::Scenes::kDuels &&
         app.scenes().FindObjectOfType<game::DuelsLevelManager>() != nullptr;
}

// `count` players in the duels scene of one room, the first its host, their walking characters
// in the waiting room. With a `series` the host publishes it (as `romp --duels` does).
inline std::vector<App*> OpenDuelsRoom(ScenarioWorld& world, int count,
                                       const std::string& series = "") {
  std::vector<App*> players;
  for (int i = 0; i < count; ++i)
    players.push_back(&ConnectPlayer(world, "p" + std::to_string(i + 1)));
  if (!series.empty()) players[0]->Get<game::ChosenDuelSeries>().block = series;
  auto& host = ScenarioWorld::ClientOf(*players[0]);
  EXPECT_TRUE(host.CreateRoom(kDuelsRoom, DuelsRoomOptions()));
  EXPECT_TRUE(world.RunUntil([&] { return host.InRoom(); }));
  EXPECT_TRUE(ScenarioWorld::Session(*players[0]).LoadScene(game::Scenes::kDuels));
  EXPECT_TRUE(world.RunUntil([&] { return InDuels(*players[0]); }));
  for (int i = 1; i < count; ++i) {
    EXPECT_TRUE(ScenarioWorld::ClientOf(*players[i]).JoinRoom(kDuelsRoom));
    EXPECT_TRUE(world.RunUntil([&] { return InDuels(*players[i]); }));
  }
  world.Seconds(1);  // the walking characters come in
  return players;
}

struct DuelBlockGame {
  static constexpr const char* kRoom = kDuelsRoom;

  ScenarioWorld world;
  std::vector<App*> players;

  // `count` players in the duels scene, the first the host, into the play phase (or with
  // `untilPlay` false the intro) of the first duel of `series`. False (with failures) when
  // they do not get there.
  bool Open(int count, const std::string& series, bool untilPlay = true) {
    players = OpenDuelsRoom(world, count, series);
    players[0]->scenes().FindObjectOfType<game::InterfaceWaitingRoom>()->OnClickButtonStart();
    return world.RunUntil(
        [&] { return AllIn(untilPlay ? game::SyncScreept2::kPlay : game::SyncScreept2::kIntro); },
        6);
  }

  bool AllIn(int phase) {
    for (App* p : players)
      if (Sync(*p).stateTimes != phase) return false;
    return true;
  }
  static game::SyncScreept2& Sync(App& app) {
    return *app.scenes().FindObjectOfType<game::SyncScreept2>(true);
  }
  static game::DuelsInterface& Scores(App& app) {
    return *app.scenes().FindObjectOfType<game::DuelsInterface>(true);
  }
  static bool Finished(App& app) {
    const net::ClientRoom* room = game::CurrentRoom(app);
    const net::Player* me = room ? room->Local() : nullptr;
    return me && game::BoolOr(me->properties, game::PlayerKeys::kFinish, false);
  }
  static uint32_t Number(App& app) { return ScenarioWorld::ClientOf(app).LocalPlayerNumber(); }
};

}  // namespace romp::test
