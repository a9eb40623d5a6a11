// The bomb duel between players on the simulated network: passing, eliminations and their
// points, a host that leaves in the middle, forged events, and bots that play it out.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DuelBlockGame.h"
#include "engine/Input.h"
#include "game/bots/duels/BombBot.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/bomb/BombController.h"
#include "game/duels/bomb/BombRules.h"
#include "present/ui/Button.h"

namespace romp::test {
namespace {

using game::BombController;

constexpr const char* kBombFirst = "01234";

// Searches depth first and counts the root itself. Inactive objects are searched too, the first
// match in child order wins, and null means no object has the name.
GameObject* Named(GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (GameObject* found = Named(*child, name)) return found;
  return nullptr;
}

struct BombDuelGame : DuelBlockGame {
  static BombController& Bomb(App& app) {
    // The result is dereferenced unchecked, so the app must already have a BombController in its
    // scenes.
    return *app.scenes().FindObjectOfType<BombController>(true);
  }
  // The client whose player holds the bomb, once every client agrees who holds it.
  App* Holder() {
    // Works in two passes: find a client that says its own player holds the bomb, then compare the
    // circle and the current seat on every client against that one. While a pass is still on its
    // way the clients differ and the answer is null. Clients outside the room are skipped, so the
    // old state of one that left cannot block agreement.
    App* holder = nullptr;
    for (App* p : players) {
      if (!ScenarioWorld::ClientOf(*p).InRoom()) continue;
      const BombController& b = Bomb(*p);
      if (b.LocalHolds()) holder = p;
    }
    if (!holder) return nullptr;
    const BombController& ref = Bomb(*holder);
    for (App* p : players) {
      if (!ScenarioWorld::ClientOf(*p).InRoom()) continue;
      const BombController& b = Bomb(*p);
      if (b.playersInGame != ref.playersInGame || b.currentPlayer != ref.currentPlayer)
        return nullptr;
    }
    return holder;
  }
  App* WaitHolder(double seconds = 4) {
    App* holder = nullptr;
    // The predicate stores its latest answer, so after a timeout holder is null and callers must
    // check it.
    world.RunUntil([&] { return (holder = Holder()) != nullptr; }, seconds);
    return holder;
  }
  App* AppOf(uint32_t number) {
    for (App* p : players)
      if (Number(*p) == number) return p;
    return nullptr;
  }
  // The holder passes with `amount` and the bomb lands with everyone: the new holder's client.
  App* Pass(int amount) {
    // Waits on both sides of the pass: the first finds a settled holder to pass from, the second
    // lets the clients agree again before the caller reads any of them.
    App* from = WaitHolder();
    if (!from) return nullptr;
    Bomb(*from).NextPersBomb(amount);
    return WaitHolder();
  }
  int ScoreOf(App& app) { return Scores(app).score; }
};

TEST(BombDuel, ACounterOfThreePassedBackByFiveGoesToThePreviousPlayerWhoIsOutAtOnce) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  App* holder = game.WaitHolder();
  ASSERT_NE(holder, nullptr) << "the host hands the bomb out";
  BombController& bomb = BombDuelGame::Bomb(*holder);
  // A copy, because the elimination shortens playersInGame and the old seat numbers would then
  // point at other players.
  const std::vector<uint32_t> circle = bomb.playersInGame;
  const size_t previous =
      static_cast<size_t>(game::BombRules::PassTarget(bomb.currentPlayer, -1, 3));
  App* victim = game.AppOf(circle[previous]);
  ASSERT_NE(victim, nullptr);
  // Changed on the holder's client alone; the others learn the counter from the pass. The sign of
  // the amount picks the direction and its size comes off the counter, so -5 moves the bomb one
  // seat back and 3 - 5 stops at 0.
  bomb.currentBombNumber = 3;
  bomb.NextPersBomb(-5);
  EXPECT_EQ(bomb.currentBombNumber, 0);
  ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(*victim); }, 0.5))
      << "the player who gets it at 0 is out on its own client at once";
  EXPECT_FALSE(BombDuelGame::Bomb(*victim).canPlay);
  EXPECT_EQ(game.ScoreOf(*victim), 25);
  ASSERT_NE(game.WaitHolder(1), nullptr);
  for (App* p : game.players) {
    const BombController& b = BombDuelGame::Bomb(*p);
    EXPECT_EQ(b.playersInGame.size(), 2u);
    EXPECT_EQ(std::count(b.playersInGame.begin(), b.playersInGame.end(), circle[previous]), 0);
    EXPECT_EQ(b.currentBombNumber, game::BombRules::kStartCounter) << "a fresh counter after";
  }
}

TEST(BombDuel, APassForwardFromTheLastSeatGoesToTheFirst) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  App* holder = game.WaitHolder();
  ASSERT_NE(holder, nullptr);
  // Brings the bomb to the last seat of three. Going backwards takes at most two passes (1 to 0 to
  // 2), each costing one from the counter.
  for (int i = 0; i < 3 && BombDuelGame::Bomb(*holder).currentPlayer != 2; ++i) {
    holder = game.Pass(-1);
    ASSERT_NE(holder, nullptr);
  }
  ASSERT_EQ(BombDuelGame::Bomb(*holder).currentPlayer, 2);
  App* next = game.Pass(+1);
  ASSERT_NE(next, nullptr);
  for (App* p : game.players) EXPECT_EQ(BombDuelGame::Bomb(*p).currentPlayer, 0);
  EXPECT_EQ(BombDuelGame::Number(*next), BombDuelGame::Bomb(*next).playersInGame[0]);
}

// The holder's keys and buttons: each passes one seat its way and takes its amount off.
TEST(BombDuel, TheHolderPassesWithTheKeysAndThePanelButtons) {
  // A null button means the row uses its key. The rows share one game and one counter and take 1 +
  // 1 + 1 + 1 + 3 + 3 + 3 + 1 = 14 off it altogether, so the start counter has to be above 14 or
  // someone goes out midway. Keep that in mind when adding rows.
  struct Row {
    KeyCode key;
    const char* button;
    int amount;
  };
  const Row rows[] = {{KeyCode::A, nullptr, -1},         {KeyCode::D, nullptr, 1},
                      {KeyCode::LeftArrow, nullptr, -1}, {KeyCode::RightArrow, nullptr, 1},
                      {KeyCode::Q, nullptr, -3},         {KeyCode::E, nullptr, 3},
                      {KeyCode::None, "PassLeft3", -3},  {KeyCode::None, "PassRight1", 1}};
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.amount);
    App* holder = game.WaitHolder();
    ASSERT_NE(holder, nullptr);
    BombController& bomb = BombDuelGame::Bomb(*holder);
    // Both values are read before the pass, which changes them on this same controller.
    const int from = bomb.currentPlayer;
    const int counter = bomb.currentBombNumber;
    GameObject* panel = bomb.initialization1->CastleBombInterface.Get();
    ASSERT_TRUE(panel && panel->activeInHierarchy()) << "the holder sees the pass panel";
    if (row.button) {
      GameObject* o = Named(*panel, row.button);
      ASSERT_NE(o, nullptr);
      o->GetComponent<Button>()->onClick.Invoke();
    } else {
      // The key is held for exactly one step, enough for the controller to see it, and released so
      // that it is not still down when a later row makes this player the holder again.
      holder->input().FeedKey(row.key, true);
      game.world.sim().Step();
      holder->input().FeedKey(row.key, false);
    }
    EXPECT_FALSE(panel->activeSelf()) << "passed: the panel goes";
    ASSERT_NE(game.WaitHolder(), nullptr);
    for (App* p : game.players) {
      // An amount of 3 still moves the bomb one seat. Moving three seats in a circle of three
      // would bring it back to the passer.
      EXPECT_EQ(BombDuelGame::Bomb(*p).currentPlayer,
                game::BombRules::PassTarget(from, row.amount, 3));
      EXPECT_EQ(BombDuelGame::Bomb(*p).currentBombNumber, counter - std::abs(row.amount));
    }
  }
}

// Each pass with 99 empties the counter on the next player: one out per pass, in order.
struct PointsCase {
  // One duel size with the points expected at each place; the list needs one entry for each
  // player.
  int players;
  std::vector<int> inOrderOfElimination;  // the winner last
};
class BombDuelPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(BombDuelPoints, ArePaidInTheOrderOfEliminationAndTheWinnerGetsMost) {
  const PointsCase& c = GetParam();
  BombDuelGame game;
  ASSERT_TRUE(game.Open(c.players, kBombFirst));
  std::vector<int> paid;
  std::vector<App*> out;
  for (int round = 0; round + 1 < c.players; ++round) {
    App* holder = game.WaitHolder();
    ASSERT_NE(holder, nullptr);
    BombController& bomb = BombDuelGame::Bomb(*holder);
    // The seat is worked out from the circle as it is now, since it shrinks by one each round, and
    // the victim is looked up before the pass removes that player. With four players there are
    // three rounds, over circles of 4, 3 and 2.
    const size_t next = static_cast<size_t>(game::BombRules::PassTarget(
        bomb.currentPlayer, 1, static_cast<int>(bomb.playersInGame.size())));
    App* victim = game.AppOf(bomb.playersInGame[next]);
    bomb.NextPersBomb(99);
    ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(*victim); }, 1));
    paid.push_back(game.ScoreOf(*victim));
    out.push_back(victim);
  }
  App* winner = nullptr;
  for (App* p : game.players)
    if (std::find(out.begin(), out.end(), p) == out.end()) winner = p;
  ASSERT_NE(winner, nullptr);
  // The winner does nothing to finish; being the last one left ends the duel on that client as
  // well.
  ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(*winner); }, 1));
  paid.push_back(game.ScoreOf(*winner));
  EXPECT_EQ(paid, c.inOrderOfElimination);
}

INSTANTIATE_TEST_SUITE_P(FourAndTwo, BombDuelPoints,
                         ::testing::Values(PointsCase{4, {25, 50, 75, 100}},
                                           PointsCase{2, {25, 50}}),
                         [](const ::testing::TestParamInfo<PointsCase>& row) {
                           // The player count becomes the test's suffix, and suffixes must be
                           // unique within the suite, so a second row with the same count would
                           // need another naming scheme.
                           return std::to_string(row.param.players) + "Players";
                         });

TEST(BombDuel, AfterTheSecondToLastIsOutTheBombRestsWhereItsHandWas) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(2, kBombFirst));
  App* holder = game.WaitHolder();
  ASSERT_NE(holder, nullptr);
  App* victim = holder == game.players[0] ? game.players[1] : game.players[0];
  BombController& onVictim = BombDuelGame::Bomb(*victim);
  // Copied before the pass, because bombStartPos is the value that moves to the loser's hand.
  const Vector3 pedestal = onVictim.bombStartPos;
  BombDuelGame::Bomb(*holder).NextPersBomb(99);
  ASSERT_TRUE(game.world.RunUntil([&] { return DuelBlockGame::Finished(*victim); }, 1));
  // Gives the bomb time to finish its flight; the checks below want it at rest, with startBombMove
  // off.
  game.world.Seconds(1.5);
  for (App* p : game.players) {
    const BombController& b = BombDuelGame::Bomb(*p);
    SCOPED_TRACE(p->name());
    EXPECT_GT(Vector3::Distance(b.bombStartPos, pedestal), 0.5f) << "not back on its pedestal";
    EXPECT_LT(Vector3::Distance(b.bomba->transform().position(), b.bombStartPos), 0.01f);
    EXPECT_FALSE(b.startBombMove);
  }
  // Both clients saw the same hand: the loser's, at its place in the circle.
  EXPECT_LT(Vector3::Distance(BombDuelGame::Bomb(*holder).bombStartPos, onVictim.bombStartPos),
            0.3f);
}

// The host holds the bomb and leaves: the new host puts it out of the circle, the bomb goes to
// the player after it, and the two left play the duel out.
TEST(BombDuel, WhenTheHostLeavesHoldingTheBombTheOthersFinishTheDuel) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  App& host = *game.players[0];
  // Hands the bomb backwards until the host has it. In a circle of three that takes two passes at
  // most, and the third turn of the loop only finds the host holding it.
  for (int i = 0; i < 3; ++i) {
    App* holder = game.WaitHolder();
    ASSERT_NE(holder, nullptr);
    if (holder == &host) break;
    game.Pass(-1);
  }
  ASSERT_TRUE(BombDuelGame::Bomb(host).LocalHolds());
  const BombController& before = BombDuelGame::Bomb(host);
  // The counter and the next player's number are copied while the host is still in the room, to
  // compare with what the others show after it has gone.
  const int counter = before.currentBombNumber;
  const uint32_t after = before.playersInGame[static_cast<size_t>(
      game::BombRules::PassTarget(before.currentPlayer, 1, 3))];
  ASSERT_TRUE(ScenarioWorld::ClientOf(host).LeaveRoom());
  std::vector<App*> left{game.players[1], game.players[2]};
  // From here the helpers ask the two remaining clients alone. The host reference stays valid,
  // since it refers to the App and not to a slot of this vector.
  game.players = left;
  App* holder = game.WaitHolder(2);
  ASSERT_NE(holder, nullptr) << "the bomb moves on from the leaver";
  EXPECT_EQ(BombDuelGame::Number(*holder), after);
  EXPECT_EQ(BombDuelGame::Bomb(*holder).currentBombNumber, counter) << "the counter is kept";
  for (App* p : left) EXPECT_EQ(BombDuelGame::Bomb(*p).playersInGame.size(), 2u);
  App* victim = holder == left[0] ? left[1] : left[0];
  BombDuelGame::Bomb(*holder).NextPersBomb(99);
  ASSERT_TRUE(game.world.RunUntil(
      [&] { return DuelBlockGame::Finished(*left[0]) && DuelBlockGame::Finished(*left[1]); }, 2));
  // Points follow the players still in the room: two are left, so they are paid 25 and 50 as in a
  // duel of two, and the leaver takes no place.
  EXPECT_EQ(game.ScoreOf(*victim), 25);
  EXPECT_EQ(game.ScoreOf(*holder), 50) << "the winner of the two still in the room";
}

// A guest that neither holds the bomb nor is the host tries to give itself the bomb with a
// full counter, to put the holder out, and to drop the presses: nothing changes.
TEST(BombDuel, AGuestsForgedEventsChangeNothingAndAreCounted) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  App* holder = game.WaitHolder();
  ASSERT_NE(holder, nullptr);
  App* forger = nullptr;
  for (App* p : game.players)
    if (p != holder && p != game.players[0]) forger = p;
  if (!forger) forger = holder == game.players[1] ? game.players[2] : game.players[1];
  ASSERT_FALSE(BombDuelGame::Bomb(*forger).LocalHolds());
  const BombController& seen = BombDuelGame::Bomb(*holder);
  const int holderIndex = seen.currentPlayer;
  const int counter = seen.currentBombNumber;
  // The forger's seat in the circle, so that the first forged event names a real player and only
  // its sender is wrong.
  const auto mine = std::find(seen.playersInGame.begin(), seen.playersInGame.end(),
                              BombDuelGame::Number(*forger)) -
                    seen.playersInGame.begin();
  auto& client = ScenarioWorld::ClientOf(*forger);
  using game::EventCodes::kBombHolder;
  using game::EventCodes::kBombPlayerOut;
  // A holder event carries a seat and a counter. The first claims the forger's own seat with 99,
  // the second names seat 7 in a circle of three.
  const net::Value forged[] = {
      net::Value(net::ValueArray{net::Value(int32_t(mine)), net::Value(int32_t{99})}),
      net::Value(net::ValueArray{net::Value(int32_t{7}), net::Value(int32_t{25})}),
  };
  for (const net::Value& v : forged) client.RaiseEvent(kBombHolder, v, true);
  // Tries to put out the player who really holds the bomb; the event after it carries seat -1,
  // which no player has.
  client.RaiseEvent(kBombPlayerOut, net::Value(net::ValueArray{net::Value(int32_t{holderIndex})}),
                    true);
  client.RaiseEvent(kBombPlayerOut, net::Value(net::ValueArray{net::Value(int32_t{-1})}), true);
  game.world.Seconds(0.3);
  for (App* p : game.players) {
    if (p == forger) continue;
    const BombController& b = BombDuelGame::Bomb(*p);
    EXPECT_EQ(b.currentPlayer, holderIndex);
    EXPECT_EQ(b.currentBombNumber, counter);
    EXPECT_EQ(b.playersInGame.size(), 3u);
    // Two holder events and two elimination events make four. The count is exact, so a genuine
    // event dropped by mistake would fail here too.
    EXPECT_EQ(b.droppedEvents, 4);
    EXPECT_TRUE(p->log().Contains("BombController: dropped"));
  }
  EXPECT_TRUE(BombDuelGame::Bomb(*holder).LocalHolds());
  EXPECT_FALSE(DuelBlockGame::Finished(*holder));
}

TEST(BombDuel, AGuestCannotHandOutTheFirstBomb) {
  BombDuelGame game;
  // Open does not wait for play here, so the forged event goes out before the host has handed out
  // the bomb.
  ASSERT_TRUE(game.Open(3, kBombFirst, /*untilPlay=*/false));
  App& guest = *game.players[1];
  ScenarioWorld::ClientOf(guest).RaiseEvent(
      game::EventCodes::kBombHolder,
      net::Value(net::ValueArray{net::Value(int32_t{0}), net::Value(int32_t{1})}), true);
  game.world.Seconds(0.2);
  for (App* p : game.players) {
    if (p == &guest) continue;
    EXPECT_EQ(BombDuelGame::Bomb(*p).droppedEvents, 1);
  }
  App* holder = game.WaitHolder();
  ASSERT_NE(holder, nullptr) << "the host hands it out";
  // The forged event asked for a counter of 1, so a full start counter shows that the host's own
  // hand-out is the one in force.
  EXPECT_EQ(BombDuelGame::Bomb(*holder).currentBombNumber, game::BombRules::kStartCounter);
}

// Three bots play it out through their keys: everyone finishes, with one each of 25, 50, 75.
TEST(BombDuel, BotsPlayTheDuelToItsEnd) {
  BombDuelGame game;
  ASSERT_TRUE(game.Open(3, kBombFirst));
  std::vector<std::unique_ptr<game::BombBot>> bots;
  for (size_t i = 0; i < game.players.size(); ++i)
    bots.push_back(std::make_unique<game::BombBot>(11 + i));
  auto allFinished = [&] {
    for (App* p : game.players)
      if (!DuelBlockGame::Finished(*p)) return false;
    return true;
  };
  // The frame limit ends the loop if the bots get stuck; the assertion after it then fails instead
  // of the test hanging.
  for (int frame = 0; frame < 60 * 60 && !allFinished(); ++frame) {
    game.world.sim().Step();
    for (size_t i = 0; i < game.players.size(); ++i) {
      App& p = *game.players[i];
      // Bots act after the step, on the state it left behind, so the keys they press are read in
      // the next one. Each works from the controller's parent object, which must exist.
      bots[i]->Frame(p, *BombDuelGame::Bomb(p).gameObject().parent());
    }
  }
  ASSERT_TRUE(allFinished());
  std::vector<int> scores;
  for (App* p : game.players) scores.push_back(game.ScoreOf(*p));
  // Who wins is left open, so the scores are sorted and only the set of them is compared.
  std::sort(scores.begin(), scores.end());
  EXPECT_EQ(scores, (std::vector<int>{25, 50, 75}));
}

}  // namespace
}  // namespace romp::test
