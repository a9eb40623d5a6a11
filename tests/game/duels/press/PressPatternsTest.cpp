// The press duel's patterns as the host draws them, its speed-up, and what event 135 may say.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/duels/press/PressPatterns.h"
#include "net/Value.h"

namespace romp::game {
namespace {

using namespace PressPatterns;

// Draws from a script, then 0s: a draw that repeats itself shows that "different" holds.
DuelRules::DrawBelow Script(std::vector<int> draws) {
  // The position is shared, so copies of the returned function go on through one script instead of
  // each starting again.
  auto at = std::make_shared<size_t>(0);
  return [draws, at](int bound) {
    const int v = *at < draws.size() ? draws[(*at)++] : 0;
    // Keeps a scripted number inside 0 to bound - 1: a 9 stays 9 below 10 but becomes 8 below 9.
    // The bound must be at least 1.
    return std::min(v, bound - 1);
  };
}

// Every character of a strike is one press, which limits press numbers to 0 to 9.
std::vector<int> AllPresses(const Pattern& p) {
  std::vector<int> all;
  for (const Strike& s : p.strikes)
    for (char c : s.presses) all.push_back(c - '0');
  return all;
}

TEST(PressPatterns, EachPatternStrikesDifferentPressesInItsOwnRhythm) {
  struct Row {
    int pattern;
    float waitLow;
    std::vector<float> strikeTimes;
    size_t pressesPerStrike;
  };
  // Patterns 1 to 3 strike one press at a time, a second apart; 4 to 6 strike once with two, three
  // or four presses together.
  const Row rows[] = {{1, 5.5f, {0, 1}, 1}, {2, 6.5f, {0, 1, 2}, 1}, {3, 7.5f, {0, 1, 2, 3}, 1},
                      {4, 4.5f, {0}, 2},    {5, 4.5f, {0}, 3},       {6, 4.5f, {0}, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pattern);
    int last = 0;
    // Always the first free press: a draw of equal numbers may never repeat a press.
    const Pattern p = Plan(r.pattern, Script({}), 10, last);
    EXPECT_FLOAT_EQ(p.waitLow, r.waitLow);
    // Each pause is drawn from a window half a second wide, such as 7.5 to 8 for pattern 3.
    EXPECT_FLOAT_EQ(p.waitHigh, r.waitLow + 0.5f);
    ASSERT_EQ(p.strikes.size(), r.strikeTimes.size());
    for (size_t i = 0; i < p.strikes.size(); ++i) {
      EXPECT_FLOAT_EQ(p.strikes[i].at, r.strikeTimes[i]);
      EXPECT_EQ(p.strikes[i].presses.size(), r.pressesPerStrike);
    }
    const std::vector<int> all = AllPresses(p);
    // A set drops duplicates, so equal sizes mean that all presses differ.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << "no press twice";
  }
}

TEST(PressPatterns, TheSinglePressRedrawsOnceWhenItRepeatsTheLastOne) {
  struct Row {
    int last;
    std::vector<int> draws;
    std::string expected;
  };
  // With 4 as the last press, a drawn 4 is replaced by the next draw, 7. If that is 4 again it is
  // kept, as there is no third draw. A 2 is taken at once and the 9 is left unused.
  const Row rows[] = {{4, {4, 7}, "7"}, {4, {4, 4}, "4"}, {4, {2, 9}, "2"}};
  for (const Row& r : rows) {
    int last = r.last;
    // Plan reads the last press from this variable and writes the new one back.
    const Pattern p = Plan(0, Script(r.draws), 10, last);
    ASSERT_EQ(p.strikes.size(), 1u);
    EXPECT_EQ(p.strikes[0].presses, r.expected);
    EXPECT_EQ(last, r.expected[0] - '0') << "the press is remembered";
  }
}

TEST(PressPatterns, FewerPressesThanAPatternWantsStrikeEachOnce) {
  int last = 0;
  // Pattern 6 asks for four presses, but with two in the room it strikes just those.
  const Pattern p = Plan(6, Script({}), 2, last);
  ASSERT_EQ(p.strikes.size(), 1u);
  EXPECT_EQ(p.strikes[0].presses, "01");
  // No presses means an empty plan, not a strike without presses.
  EXPECT_TRUE(Plan(3, Script({}), 0, last).strikes.empty());
}

TEST(PressPatterns, ThePressesReachDoubleSpeedAfterAMinute) {
  float speed = kMinSpeed;
  for (int i = 0; i < 30; ++i) speed = SpeedAfter(speed, 1);
  // Thirty seconds add 0.5, so each second adds a sixtieth.
  EXPECT_NEAR(speed, 1.5f, 1e-4f);
  for (int i = 0; i < 30; ++i) speed = SpeedAfter(speed, 1);
  EXPECT_NEAR(speed, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(SpeedAfter(speed, 10), kMaxSpeed);
  // A speed below the range is raised to the minimum even when no time passes.
  EXPECT_FLOAT_EQ(SpeedAfter(0.2f, 0), kMinSpeed);
}

TEST(PressPatterns, AStrikeMessageIsReadOnlyWhenItNamesPressesThereAre) {
  auto message = [](net::Value digits, net::Value speed) {
    return net::Value(net::ValueArray{std::move(digits), std::move(speed)});
  };
  struct Row {
    net::Value payload;
    bool read;
  };
  // The presses must be a string of one to four digits and the speed a number, where an integer
  // does as well as a float.
  const Row rows[] = {
      {message(net::Value("0369"), net::Value(1.5f)), true},
      {message(net::Value("9"), net::Value(int32_t{2})), true},
      {message(net::Value("13579"), net::Value(1.0f)), false},  // five at once
      {message(net::Value(""), net::Value(1.0f)), false},
      {message(net::Value("1a"), net::Value(1.0f)), false},
      {message(net::Value("-1"), net::Value(1.0f)), false},
      {message(net::Value(int32_t{3}), net::Value(1.0f)), false},
      {message(net::Value("3"), net::Value("fast")), false},
      {net::Value(net::ValueArray{net::Value("3")}), false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ReadStrike(r.payload, 10).has_value(), r.read) << r.payload.ToString();
  // The count is passed in, so the same digit may be valid in one room and refused in another.
  EXPECT_FALSE(ReadStrike(message(net::Value("5"), net::Value(1.0f)), 5)) << "press 5 of 0..4";
  const auto fast = ReadStrike(message(net::Value("12"), net::Value(7.0f)), 10);
  ASSERT_TRUE(fast);
  // Unlike a bad digit, a speed out of range does not discard the message: 7 is brought down to 2.
  EXPECT_FLOAT_EQ(fast->speed, kMaxSpeed) << "a speed is kept within 1..2";
  EXPECT_EQ(fast->presses, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace romp::game
