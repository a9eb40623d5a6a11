// The bomb duel's rules as tables: passing round the circle, the counter, the points, the
// holder after a leave and what a peer's events may say.

#include <gtest/gtest.h>

#include "game/duels/bomb/BombRules.h"
#include "net/Value.h"

namespace romp::game {
namespace {

using namespace BombRules;

TEST(BombRules, APassGoesOneSeatItsWayAndWrapsRoundTheCircle) {
  struct Row {
    int current, amount, count, expected;
  };
  const Row rows[] = {
      {0, 1, 4, 1},  {3, 1, 4, 0}, {3, 3, 4, 0},  {0, -1, 4, 3}, {0, -5, 4, 3},
      {2, -3, 4, 1}, {1, 0, 4, 1}, {1, 99, 2, 0}, {0, -1, 1, 0}, {0, 1, 0, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(PassTarget(r.current, r.amount, r.count), r.expected)
        << r.current << " passing " << r.amount << " among " << r.count;
}

TEST(BombRules, APassTakesItsMagnitudeOffTheCounterNeverBelowZero) {
  struct Row {
    int counter, amount, expected;
  };
  const Row rows[] = {{3, -5, 0}, {25, 3, 22}, {25, -3, 22}, {1, 1, 0}, {99, 0, 99}, {0, -1, 0}};
  for (const Row& r : rows)
    EXPECT_EQ(CounterAfterPass(r.counter, r.amount), r.expected) << r.counter << " " << r.amount;
}

TEST(BombRules, PointsGrowWithThePlaceOfElimination) {
  struct Row {
    int room, inGame, expected;
  };
  const Row rows[] = {
      {4, 4, 25}, {4, 3, 50}, {4, 2, 75}, {4, 1, 100},  // four players, the winner last
      {2, 2, 25}, {2, 1, 50},                           // two players
      {1, 1, 25},                                       // alone and out
      {2, 4, 25},                                       // two left the room before removal
  };
  for (const Row& r : rows)
    EXPECT_EQ(EliminationPoints(r.room, r.inGame), r.expected) << r.room << " " << r.inGame;
}

TEST(BombRules, ALeaversBombGoesToThePlayerAfterItAndOthersKeepTheirs) {
  struct Row {
    int holder, removed, count, expected;
  };
  const Row rows[] = {
      {1, 1, 3, 1},  // the holder leaves: the one after it moves into its index
      {2, 2, 3, 0},  // the last seat's holder leaves: round to the first
      {2, 0, 3, 1},  // someone before the holder leaves: the holder's index moves down
      {0, 2, 3, 0},  // someone after it: nothing moves
      {0, 0, 1, 0},  // nobody left
  };
  for (const Row& r : rows)
    EXPECT_EQ(HolderAfterLeave(r.holder, r.removed, r.count), r.expected)
        << r.holder << " " << r.removed << " " << r.count;
}

net::Value Ints(std::initializer_list<int32_t> values) {
  net::ValueArray a;
  for (int32_t v : values) a.emplace_back(v);
  return net::Value(std::move(a));
}

TEST(BombRules, EventsFromPeersAreReadOnlyWhenTheyNameAPlayerInTheDuel) {
  EXPECT_EQ(ReadPlayerOut(Ints({2}), 3), 2);
  EXPECT_FALSE(ReadPlayerOut(Ints({3}), 3));
  EXPECT_FALSE(ReadPlayerOut(Ints({-1}), 3));
  EXPECT_FALSE(ReadPlayerOut(Ints({0, 0}), 3));
  EXPECT_FALSE(ReadPlayerOut(net::Value(net::ValueArray{net::Value(1.0f)}), 3));
  EXPECT_FALSE(ReadPlayerOut(Ints({0}), 0));

  const auto holder = ReadHolder(Ints({1, 7}), 2);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->index, 1);
  EXPECT_EQ(holder->counter, 7);
  EXPECT_FALSE(ReadHolder(Ints({2, 7}), 2));
  EXPECT_FALSE(ReadHolder(Ints({0, 100}), 2));
  EXPECT_FALSE(ReadHolder(Ints({0, -1}), 2));
  EXPECT_FALSE(ReadHolder(Ints({0}), 2));
  EXPECT_FALSE(ReadHolder(net::Value("0,7"), 2));
}

TEST(BombRules, APassReachesOnlyTheHoldersOwnSeatAndItsNeighbours) {
  EXPECT_TRUE(IsPassReach(0, 1, 4));
  EXPECT_TRUE(IsPassReach(0, 3, 4));
  EXPECT_TRUE(IsPassReach(2, 2, 4));
  EXPECT_FALSE(IsPassReach(0, 2, 4));
}

}  // namespace
}  // namespace romp::game
