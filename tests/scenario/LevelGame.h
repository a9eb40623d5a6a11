#pragma once

// Players of a party level on the simulated network: the game room a level plays in, the
// host taking it into the level and a guest joining, the finish panel, and what the level
// must leave behind (points paid as coins, nothing dropped by the server).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoomReads.h"
#include "ScenarioWorld.h"
#include "game/GameScenes.h"
#include "game/bots/BotApp.h"
#include "game/bots/PartyBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/TimerClock1.h"
#include "net/sync/NetworkView.h"

namespace romp::test {

// A player whose app runs the game's scenes, connected to the server and in no room yet.
inline App& ConnectPlayer(ScenarioWorld& world, const std::string& name) {
  App& app = world.AddApp(name, [](App& a) { game::RegisterGameScenes(a); });
  auto& client = ScenarioWorld::ClientOf(app);
  EXPECT_TRUE(client.Connect());
  EXPECT_TRUE(world.RunUntil([&] { return client.IsConnected(); }));
  return app;
}

// A game room as matchmaking opens it: its mode and sequence of levels, at the first level,
// its clock not started and no bet.
inline net::RoomOptions GameRoomOptions(int mode, const std::string& sequence) {
  namespace RoomKeys = game::RoomKeys;
  net::RoomOptions options;
  options.maxPlayers = 4;
  options.initialProperties = {{RoomKeys::kMode, net::Value(int32_t{mode})},
                               {RoomKeys::kNumbersLevelsInGame, net::Value(sequence)},
                               {RoomKeys::kCurrentNumberLevel, net::Value(int32_t{0})},
                               {RoomKeys::kStart, net::Value(false)},
                               {RoomKeys::kServerTime, net::Value(int32_t{0})},
                               {RoomKeys::kBet, net::Value(int32_t{0})}};
  return options;
}

inline game::PanelFinishLevel* FinishPanel(App& app) {
  return app.scenes().FindObjectOfType<game::PanelFinishLevel>();
}

// In the level's scene once it has set up (its finish panel is there).
inline bool InLevel(App& app, int scene) {
  return app.scenes().activeScene().buildIndex == scene && FinishPanel(app) != nullptr;
}

inline bool PanelsOpen(App& host, App& guest) {
  return FinishPanel(host)->IsOpen() && FinishPanel(guest)->IsOpen();
}

// The host opens a mix room of `sequence` and takes it into `scene`, the sequence's first
// level. Which step failed is in the result.
inline ::testing::AssertionResult OpenMixLevel(ScenarioWorld& world, App& host,
                                               const std::string& room, const std::string& sequence,
                                               int scene) {
  auto& client = ScenarioWorld::ClientOf(host);
  if (!client.CreateRoom(room, GameRoomOptions(game::Modes::kMix, sequence)))
    return ::testing::AssertionFailure() << "the room " << room << " was not created";
  if (!world.RunUntil([&] { return client.InRoom(); }))
    return ::testing::AssertionFailure() << "the host never got into " << room;
  if (!ScenarioWorld::Session(host).LoadScene(scene))
    return ::testing::AssertionFailure() << "the host could not load scene " << scene;
  if (!world.RunUntil([&] { return InLevel(host, scene); }))
    return ::testing::AssertionFailure() << "the host's scene " << scene << " never set up";
  return ::testing::AssertionSuccess();
}

// The guest joins the room and follows it into the level's scene within `seconds`.
inline ::testing::AssertionResult JoinLevel(ScenarioWorld& world, App& guest,
                                            const std::string& room, int scene,
                                            double seconds = 5) {
  auto& client = ScenarioWorld::ClientOf(guest);
  if (!client.JoinRoom(room))
    return ::testing::AssertionFailure() << "the guest could not ask to join " << room;
  if (!world.RunUntil([&] { return client.InRoom() && InLevel(guest, scene); }, seconds))
    return ::testing::AssertionFailure() << "the guest never got into scene " << scene;
  return ::testing::AssertionSuccess();
}

// The level character this client plays, with its player states (null when there is none).
inline game::PlayerStates_1* OwnLevelStates(App& app, GameObject** character) {
  net::NetworkView* own = game::bot::OwnView(app, game::kLevelCharacterTemplate);
  if (!own) return nullptr;
  *character = &own->gameObject();
  return own->GetComponent<game::PlayerStates_1>();
}

inline int Coins(App& app) { return app.store().GetInt(game::ProfileKeys::kCoin); }

// Each client's coins grew by the level points the room shows for its player.
inline void ExpectPaidTheirPoints(App& host, int hostCoinsBefore, App& guest,
                                  int guestCoinsBefore) {
  namespace PlayerKeys = game::PlayerKeys;
  EXPECT_EQ(SeenPlayerInt(guest, host.name(), PlayerKeys::kScore),
            SeenPlayerInt(host, host.name(), PlayerKeys::kScore));
  EXPECT_EQ(Coins(host) - hostCoinsBefore, SeenPlayerInt(host, host.name(), PlayerKeys::kScore));
  EXPECT_EQ(Coins(guest) - guestCoinsBefore,
            SeenPlayerInt(guest, guest.name(), PlayerKeys::kScore));
}

// Each client sees the other's total take that player's level points.
inline bool TotalsTookTheLevel(App& host, App& guest) {
  namespace PlayerKeys = game::PlayerKeys;
  return SeenPlayerInt(host, guest.name(), PlayerKeys::kFullScore) ==
             SeenPlayerInt(host, guest.name(), PlayerKeys::kScore) &&
         SeenPlayerInt(guest, host.name(), PlayerKeys::kFullScore) ==
             SeenPlayerInt(guest, host.name(), PlayerKeys::kScore);
}

// The server dropped, refused and kicked nothing: the level's traffic fits its limits.
inline void ExpectNothingDropped(ScenarioWorld& world, const std::string& why = {}) {
  const net::ServerStats& stats = world.server().Stats();
  EXPECT_EQ(stats.rateDropped, 0u) << why;
  EXPECT_EQ(stats.kicked, 0u) << why;
  EXPECT_EQ(stats.badMessages, 0u) << why;
}

// Party bots that play together, each level cut to `levelSeconds` of its shared clock (on
// every client alike) so a whole game stays short; what the bots do is the same.
struct PartyCrew {
  explicit PartyCrew(int seconds) : levelSeconds(seconds) {}

  game::PartyBot& Add(App& app, int index, int mode, uint64_t seed) {
    bots.push_back(std::make_unique<game::PartyBot>(app, index, mode, seed));
    crew.push_back(bots.back().get());
    return *bots.back();
  }

  // One step of every bot, their sends together; true once all are done.
  bool Step() {
    bool done = true;
    for (auto& b : bots) {
      if (auto* clock = b->app().scenes().FindObjectOfType<game::TimerClock1>();
          clock && clock->seconds > levelSeconds)
        clock->seconds = levelSeconds;
      b->Update();
      for (std::string& w : b->TakeWarnings()) warnings.push_back(std::move(w));
      done = done && b->Done();
    }
    game::PartyBot::SendTogether(crew);
    return done;
  }

  bool AllBackAtMenu() const {
    for (const auto& b : bots)
      if (b->stage() != game::PartyBot::Stage::BackAtMenu) return false;
    return true;
  }

  // Where each bot stands, for a run that did not finish.
  std::string Stages() const {
    std::string out;
    for (const auto& b : bots) out += std::to_string(static_cast<int>(b->stage())) + " ";
    return out;
  }

  int levelSeconds;
  std::vector<std::unique_ptr<game::PartyBot>> bots;
  std::vector<game::PartyBot*> crew;
  std::vector<std::string> warnings;
};

}  // namespace romp::test
