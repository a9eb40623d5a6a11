/*
 * Checks the duel rules as plain functions, with no app or scene: drawing and validating a series,
 * reading the phase clock's payload, ranking scores, and drawing the layouts of two duels. Fixed
 * cases pin what is accepted and refused. The random layouts are drawn many times from a seeded
 * Random and checked for the properties every draw must have, so a failure repeats on the next
 * run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/duels/DuelRules.h"
#include "net/Value.h"

namespace romp::game {
namespace {

namespace R = DuelRules;

// Five digits, each below `blocks`, none twice.
::testing::AssertionResult IsSeries(const std::string& s, int blocks) {
  // The order matters: once the length is known to be five, a set of five characters means that
  // none repeats.
  if (s.size() != 5) return ::testing::AssertionFailure() << "\"" << s << "\" is not five long";
  std::set<char> seen(s.begin(), s.end());
  if (seen.size() != 5) return ::testing::AssertionFailure() << "\"" << s << "\" repeats a duel";
  for (char c : s)
    if (c < '0' || c - '0' >= blocks)
      return ::testing::AssertionFailure() << "\"" << s << "\" names a duel past " << blocks - 1;
  return ::testing::AssertionSuccess();
}

struct DrawCase {
  const char* name;
  int blocks;
  // Gets a bound and should return a number below it; several cases break that, and the series
  // must still be valid.
  std::function<int(int)> source;
};

TEST(DuelSequence, FiveDistinctDuelsBelowTheBlockCountFromAnySourceOfNumbers) {
  int calls = 0;
  // The constant sources would hang a draw that simply asked again until it got a new duel.
  // DrawSequence has to end with five distinct digits even when 3, 1000 or -7 is all it ever gets.
  const DrawCase cases[] = {
      {"always the first", 9, [](int) { return 0; }},
      {"always the last", 9, [](int bound) { return bound - 1; }},
      {"the same number over and over", 9, [](int) { return 3; }},
      {"out of range above", 9, [](int) { return 1000; }},
      {"out of range below", 9, [](int) { return -7; }},
      {"exactly five blocks", 5, [](int) { return 2; }},
      {"ten blocks", 10, [&calls](int bound) { return (calls++ * 7) % bound; }},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsSeries(R::DrawSequence(c.source, c.blocks), c.blocks));
  }
  Random random(42);
  std::set<char> firsts;
  for (int i = 0; i < 200; ++i) {
    const std::string s = R::DrawSequence(R::DrawFrom(random), 9);
    ASSERT_TRUE(IsSeries(s, 9));
    firsts.insert(s[0]);
  }
  EXPECT_EQ(firsts.size(), 9u) << "every duel can open a series";
  // Five distinct duels cannot come from 4, and with 11 the last index, 10, would need two
  // characters, so neither count gives a series.
  EXPECT_EQ(R::DrawSequence(R::DrawFrom(random), 4), "") << "too few duels for a series";
  EXPECT_EQ(R::DrawSequence(R::DrawFrom(random), 11), "") << "more duels than digits";
}

TEST(DuelSequence, TheRoomsBlockIsTakenOnlyAsFiveDistinctDuelsOfThisScene) {
  struct Case {
    const char* block;
    bool accepted;
  };
  // With 9 duels the highest digit is 8: "84260" passes and "90123" does not. "-1234", "0123 " and
  // "01 23" are five characters long, so the length check alone would let them through.
  const Case cases[] = {
      {"01234", true},  {"84260", true},  {"0123", false},  {"012345", false},
      {"", false},      {"01231", false}, {"0123a", false}, {"0123 ", false},
      {"-1234", false}, {"90123", false}, {"01 23", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    EXPECT_EQ(R::CheckedBlock(c.block, 9).has_value(), c.accepted);
  }
}

TEST(DuelPhaseClock, OnlyWholeSecondsAndAPhaseFromMinusOneToTwoAreAClock) {
  using net::Value;
  using net::ValueArray;
  struct Case {
    const char* name;
    Value payload;
    bool accepted;
  };
  const Case cases[] = {
      {"intro at 1 s", Value(ValueArray{Value(int32_t{1}), Value(int32_t{0})}), true},
      {"idle", Value(ValueArray{Value(int32_t{0}), Value(int32_t{-1})}), true},
      {"results", Value(ValueArray{Value(int32_t{4}), Value(int32_t{2})}), true},
      {"phase 3", Value(ValueArray{Value(int32_t{1}), Value(int32_t{3})}), false},
      {"phase -2", Value(ValueArray{Value(int32_t{1}), Value(int32_t{-2})}), false},
      {"negative seconds", Value(ValueArray{Value(int32_t{-5}), Value(int32_t{1})}), false},
      {"float seconds", Value(ValueArray{Value(1.5f), Value(int32_t{1})}), false},
      {"one number", Value(ValueArray{Value(int32_t{1})}), false},
      {"three numbers", Value(ValueArray{Value(int32_t{1}), Value(int32_t{1}), Value(int32_t{1})}),
       false},
      {"not an array", Value(int32_t{1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(R::ReadPhaseClock(c.payload).has_value(), c.accepted);
  }
  // The first element is the seconds and the second the phase. Swapped, 7 would be refused as a
  // phase.
  const auto clock = R::ReadPhaseClock(Value(ValueArray{Value(int32_t{7}), Value(int32_t{1})}));
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->seconds, 7);
  EXPECT_EQ(clock->phase, 1);
}

TEST(DuelScoreboard, EqualScoresShareARankAndEachRankHasItsColour) {
  // A rank is one more than the number of strictly higher scores: both 120s are 1, 40 has two
  // above it and is 3, and nobody is 2.
  const std::vector<int> scores{120, 120, 40, 0};
  EXPECT_EQ(R::RankOf(120, scores), 1);
  EXPECT_EQ(R::RankOf(40, scores), 3) << "two above it";
  EXPECT_EQ(R::RankOf(0, scores), 4);
  struct Case {
    int rank;
    Color colour;
  };
  const Case cases[] = {{1, {1, 0.976f, 0.553f, 1}},
                        {2, {0.553f, 1, 0.992f, 1}},
                        {3, {1, 0.705f, 0.553f, 1}},
                        {4, {0.86f, 0.553f, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(R::RankColor(c.rank), c.colour);
    EXPECT_EQ(R::RankText(c.rank), "<size=55>#</size>" + std::to_string(c.rank));
  }
  EXPECT_EQ(R::MarkerText(10), "+10");
  EXPECT_EQ(R::MarkerText(0), "0");
  EXPECT_EQ(R::MarkerText(-5), "-5");
}

TEST(DuelLayouts, TheWoodPatternHasABranchEveryThreeToFivePlacesFromPlaceFive) {
  Random random(9);
  for (int round = 0; round < 50; ++round) {
    const std::string pattern = R::WoodPattern(random);
    ASSERT_EQ(pattern.size(), 101u);
    EXPECT_EQ(pattern.substr(0, 5), "00000");
    ASSERT_NE(pattern[5], '0') << pattern;
    // Index of the latest branch, starting from the one just asserted at place 5; the gap to each
    // following branch is measured from it.
    size_t last = 5;
    for (size_t i = 6; i < pattern.size(); ++i) {
      ASSERT_TRUE(pattern[i] == '0' || pattern[i] == '1' || pattern[i] == '2') << pattern;
      if (pattern[i] == '0') continue;
      EXPECT_GE(i - last, 3u) << pattern;
      EXPECT_LE(i - last, 5u) << pattern;
      last = i;
    }
    // The last index is 100, so a final branch at 95 leaves 5 bare places and passes, while one at
    // 94 leaves 6 and fails.
    EXPECT_LE(pattern.size() - 1 - last, 5u) << "no long bare trunk at the top: " << pattern;
  }
}

TEST(DuelLayouts, TheFallingFloorIsSevenPairsOfOneHoldingTile) {
  Random random(3);
  std::set<std::string> seen;
  for (int round = 0; round < 40; ++round) {
    const std::string layout = R::FallFloorLayout(random);
    ASSERT_EQ(layout.size(), 14u);
    for (size_t i = 0; i < layout.size(); i += 2)
      EXPECT_TRUE(layout.substr(i, 2) == "10" || layout.substr(i, 2) == "01") << layout;
    seen.insert(layout);
  }
  // Seven pairs with two choices each give 128 layouts, so a few repeats among 40 draws are
  // normal; the limit leaves room for them.
  EXPECT_GT(seen.size(), 30u) << "the layouts are drawn, not fixed";
}

}  // namespace
}  // namespace romp::game
