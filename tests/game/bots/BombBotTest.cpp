// The bomb bot's choice of pass, and its keys.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Random.h"
#include "game/bots/duels/BombBot.h"

namespace romp::game {
namespace {

// What is left on the counter after the bot's pass: 0 when it can put its neighbour out, and
// never 1 to 3 (a counter its neighbour could pass straight back at 0) when it has a choice.
TEST(BombBot, PassesToPutItsNeighbourOutOrToLeaveNoEasyCounter) {
  struct Row {
    int counter;
    int left;  // the counter after the pass; -1: any but 1 to 3; -2: any (no good choice)
  };
  const Row rows[] = {{1, 0}, {2, 0}, {3, 0}, {4, -2}, {5, 4}, {6, 5}, {7, -1}, {8, -1}, {25, -1}};
  Random random(3);
  for (const Row& r : rows) {
    for (int i = 0; i < 20; ++i) {
      const int amount = BombBot::ChooseAmount(r.counter, random);
      ASSERT_TRUE(std::abs(amount) == 1 || std::abs(amount) == 3) << amount;
      const int left = std::max(r.counter - std::abs(amount), 0);
      if (r.left >= 0) {
        EXPECT_EQ(left, r.left) << "counter " << r.counter;
      } else if (r.left == -1) {
        EXPECT_FALSE(left >= 1 && left <= 3) << "counter " << r.counter;
      }
    }
  }
}

TEST(BombBot, PressesThePassKeyOfTheAmount) {
  EXPECT_EQ(BombBot::KeyFor(-1), KeyCode::A);
  EXPECT_EQ(BombBot::KeyFor(1), KeyCode::D);
  EXPECT_EQ(BombBot::KeyFor(-3), KeyCode::Q);
  EXPECT_EQ(BombBot::KeyFor(3), KeyCode::E);
}

}  // namespace
}  // namespace romp::game
