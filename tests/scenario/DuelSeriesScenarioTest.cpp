#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DuelBlockGame.h"
#include "HubWorld.h"
#include "LevelGame.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SyncScreept2.h"
#include "net/server/Room.h"

// Players of a duels room on the simulated network: the series as every client runs it, the
// host's phase clock, and the pay at the end.
namespace romp::test {
namespace {

using game::DuelsInterface;
using game::DuelsLevelManager;
using game::SyncScreept2;
namespace RoomKeys = game::RoomKeys;

SyncScreept2& Sync(App& app) { return *app.scenes().FindObjectOfType<SyncScreept2>(true); }
DuelsLevelManager& Manager(App& app) { return *app.scenes().FindObjectOfType<DuelsLevelManager>(); }
DuelsInterface& Scores(App& app) { return *app.scenes().FindObjectOfType<DuelsInterface>(true); }

std::string Phases(const std::vector<App*>& players) {
  std::string out;
  for (App* p : players)
    out +=
        std::to_string(Manager(*p).runningDuel) + ":" + std::to_string(Sync(*p).stateTimes) + " ";
  return out;
}

bool AllInPhase(const std::vector<App*>& players, int position, int phase) {
  for (App* p : players)
    if (Manager(*p).runningDuel != position || Sync(*p).stateTimes != phase) return false;
  return true;
}

TEST(DuelSeries, AGuestsPhaseClockChangesNothingAndIsCounted) {
  ScenarioWorld world;
  std::vector<App*> players = OpenDuelsRoom(world, 3);
  App& guest = *players[1];
  App& other = *players[2];
  ScenarioWorld::ClientOf(guest).RaiseEvent(
      game::EventCodes::kDuelPhaseClock,
      net::Value(net::ValueArray{net::Value(int32_t{3}), net::Value(int32_t{1})}), true);
  world.Seconds(0.5);
  EXPECT_EQ(Sync(other).stateTimes, SyncScreept2::kIdle);
  EXPECT_EQ(Sync(other).serverTime, 0);
  EXPECT_EQ(Sync(other).droppedPhaseClocks, 1);
  EXPECT_TRUE(other.log().Contains("dropped a phase clock from player"));
  EXPECT_EQ(Sync(*players[0]).stateTimes, SyncScreept2::kIdle);
  EXPECT_EQ(Manager(*players[0]).runningDuel, -1);
  for (App* p : players) EXPECT_TRUE(Manager(*p).levelWaitingRoom->activeSelf());
}

TEST(DuelSeries, AGuestsStartBeginsTheSeriesAndTheHostTakesTheRoomOutOfTheLists) {
  ScenarioWorld world;
  std::vector<App*> players = OpenDuelsRoom(world, 2);
  ASSERT_TRUE(world.server().FindRoom("1", kDuelsRoom)->Options().visible);
  players[1]->scenes().FindObjectOfType<game::InterfaceWaitingRoom>()->OnClickButtonStart();
  ASSERT_TRUE(world.RunUntil([&] { return AllInPhase(players, 0, SyncScreept2::kIntro); }, 3));
  EXPECT_TRUE(world.RunUntil(
      [&] { return !world.server().FindRoom("1", kDuelsRoom)->Options().visible; }, 1));
  ASSERT_TRUE(world.RunUntil([&] { return AllInPhase(players, 0, SyncScreept2::kPlay); }, 4))
      << "the host's clock takes every client into play";
}

// Four players play five duels, each finished by all of them, and go to the finish room, which
// pays by rank: with 900, 900, 300 and 0 the two leaders share first place.
TEST(DuelSeries, FourPlayersPlayAWholeSeriesToTheFinishRoomAndArePaidByRank) {
  ScenarioWorld world;
  std::vector<App*> players = OpenDuelsRoom(world, 4);
  std::vector<int> coins;
  for (App* p : players) coins.push_back(p->store().GetInt(game::ProfileKeys::kCoin));
  players[0]->scenes().FindObjectOfType<game::InterfaceWaitingRoom>()->OnClickButtonStart();
  const std::string series =
      game::StringOr(ScenarioWorld::ClientOf(*players[0]).Room()->properties, RoomKeys::kBlock, "");
  ASSERT_EQ(series.size(), 5u) << "the host drew the series as the scene opened";
  const std::array<int, 4> finalScores{900, 900, 300, 0};
  for (int duel = 0; duel < game::DuelRules::kDuelsPerSeries; ++duel) {
    SCOPED_TRACE(duel);
    // Five seconds of the last results, two of intro, and the host's first second of play.
    ASSERT_TRUE(world.RunUntil([&] { return AllInPhase(players, duel, SyncScreept2::kPlay); }, 10))
        << Phases(players);
    for (App* p : players)
      EXPECT_TRUE(Manager(*p).levelsBlocks[static_cast<size_t>(series[duel] - '0')]->activeSelf());
    for (App* p : players) Scores(*p).SendFinishMessage();
    ASSERT_TRUE(
        world.RunUntil([&] { return AllInPhase(players, duel, SyncScreept2::kResults); }, 2))
        << "everyone finished: the results at once; " << Phases(players);
  }
  for (size_t i = 0; i < players.size(); ++i)
    Scores(*players[i]).SetScore(finalScores[i] - Scores(*players[i]).score);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (App* p : players)
          if (!Manager(*p).gameEnd) return false;
        return true;
      },
      7));
  world.Seconds(1.5);
  const std::array<int, 4> paid{550, 550, 350, 50};
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Manager(*players[i]).levelFinishRoom->activeSelf());
    EXPECT_EQ(players[i]->store().GetInt(game::ProfileKeys::kCoin) - coins[i], paid[i]);
    EXPECT_EQ(game::RoomIntOr(*players[i], RoomKeys::kCurrentNumberLevel, -1), 5);
  }
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test

namespace romp::test {
namespace {

// Two party bots go from the start menu into the hub and through its Duels portal, wait in the
// waiting room until the host of their room presses Start, play the five duels (each with its
// duel's bot, or waiting for its time), are paid in the finish room and press the exit back
// to the start menu.
TEST(DuelSeriesBots, TwoBotsPlayTheDuelsFromThePortalToTheFinishRoomAndBack) {
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  PartyCrew crew(0);
  for (int i = 0; i < 2; ++i) {
    App& app = OpenStartMenu(world, game::bot::Nickname(i),
                             [i](App& a) { game::bot::StoreIdentity(a, i); });
    crew.Add(app, i, game::Modes::kDuels, 21);
  }
  ASSERT_TRUE(world.RunUntil([&] { return crew.Step(); }, 480)) << "stuck: " << crew.Stages();
  EXPECT_TRUE(crew.warnings.empty()) << crew.warnings.front();
  EXPECT_TRUE(crew.AllBackAtMenu());
  for (const auto& bot : crew.bots) {
    const game::PartyBot::Result& r = bot->result();
    SCOPED_TRACE(bot->nickname());
    EXPECT_EQ(r.room, crew.bots[0]->result().room) << "one room for the crew";
    EXPECT_TRUE(r.reachedPodium);
    EXPECT_EQ(r.duels.size(), 5u) << r.duels;
    EXPECT_TRUE(game::DuelRules::CheckedBlock(r.duels, 9)) << r.duels;
    EXPECT_GE(r.fullScore, 0);
    EXPECT_GE(r.place, 1);
    EXPECT_LE(r.place, 2);
    // Two players: at least the 50 everyone gets, at most the cap of 425.
    EXPECT_GE(r.coinsAfter - r.coinsBefore, 50);
    EXPECT_LE(r.coinsAfter - r.coinsBefore, 425);
  }
  ExpectNothingDropped(world);
}

}  // namespace
}  // namespace romp::test
