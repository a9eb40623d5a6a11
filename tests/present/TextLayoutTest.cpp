/*
 * Checks how TextLayout splits rich text into lines and places them in a box. RichText::Parse
 * turns markup into runs, Break wraps the runs into lines made of pieces, and Lay also gives each
 * line an x and y for an anchor. The tests replace real font metrics with fixed widths, so every
 * expected number can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/ui/TextLayout.h"

namespace romp::test {
namespace {

// Made-up widths that make expectations easy to work out: half the size for letters and
// spaces, the whole size for CJK characters.
class HalfWidthMetrics : public TextMetrics {
 public:
  // Uses the layout's own BreaksAnywhere to tell the wide characters, so the CJK marks in the
  // cases below count as full width too: "家。" is 20 wide at size 10.
  float Advance(char32_t c, float size) const override {
    return TextLayout::BreaksAnywhere(c) ? size : size * 0.5f;
  }
};

// One row of the wrapping table. Lines, widths and heights run in parallel, and a width leaves out
// the spaces dropped at a break.
struct BreakCase {
  const char* what;
  const char* markup;  // rich text at size 10: a letter is 5 wide, a CJK character 10
  float maxWidth;
  std::vector<std::string> lines;
  std::vector<float> widths;
  std::vector<float> heights;  // empty: all 10
};

// Wrapping happens only when the width is exceeded: "aa bb cc" is 8 × 5 = 40 and fits 40 exactly,
// while adding " dd" would make 55. In "Player 玩家" the first line takes 7 × 5 + 10 = 45, and one
// more character would reach 55, over 50. In "玩家。玩家" the mark would bring the line to 30, over 25,
// and since it may not start a line, "家" moves down with it.
const BreakCase kBreakCases[] = {
    {"fits on one line", "hello world", 100, {"hello world"}, {55}, {}},
    {"wraps before the word that overflows", "hello world", 40, {"hello", "world"}, {25, 25}, {}},
    {"words fill the line exactly", "aa bb cc dd", 40, {"aa bb cc", "dd"}, {40, 10}, {}},
    {"no width, no wrapping", "hello world", 0, {"hello world"}, {55}, {}},
    {"new lines, blank ones too", "a\nb\n\nc", 100, {"a", "b", "", "c"}, {5, 5, 0, 5}, {}},
    {"a final new line starts an empty line", "a\n", 100, {"a", ""}, {5, 0}, {}},
    {"new lines and wrapping together",
     "ab cd\nef gh",
     20,
     {"ab", "cd", "ef", "gh"},
     {10, 10, 10, 10},
     {}},
    {"a word longer than the width breaks where it overflows",
     "abcdefghij",
     20,
     {"abcd", "efgh", "ij"},
     {20, 20, 10},
     {}},
    {"a long word after a short one",
     "ab abcdefghij",
     30,
     {"ab", "abcdef", "ghij"},
     {10, 30, 20},
     {}},
    {"spaces a line starts with stay, the ones it breaks at go",
     "  ab cd",
     20,
     {"  ab", "cd"},
     {20, 10},
     {}},
    {"spaces past the end do not wrap", "ab      cd", 20, {"ab", "cd"}, {10, 10}, {}},
    {"after a hyphen inside a word", "well-known", 30, {"well-", "known"}, {25, 25}, {}},
    {"multi-byte letters break whole", "Игрокигрок", 20, {"Игро", "кигр", "ок"}, {20, 20, 10}, {}},
    {"Cyrillic words", "Игрок Игрок", 30, {"Игрок", "Игрок"}, {25, 25}, {}},
    {"CJK breaks between any two characters",
     "玩家玩家玩家",
     25,
     {"玩家", "玩家", "玩家"},
     {20, 20, 20},
     {}},
    {"a closing mark never starts a line",
     "玩家。玩家",
     25,
     {"玩", "家。", "玩家"},
     {10, 20, 20},
     {}},
    {"an opening mark never ends one", "玩家「玩」", 35, {"玩家", "「玩」"}, {20, 30}, {}},
    {"Latin then CJK", "Player 玩家", 50, {"Player 玩", "家"}, {45, 10}, {}},
    {"the size tag makes its line taller",
     "<size=20>Big</size>\nsmall",
     100,
     {"Big", "small"},
     {30, 25},
     {20, 10}},
    {"a large word wraps onto a line of its own height",
     "ab <size=30>CD</size> ef",
     40,
     {"ab", "CD", "ef"},
     {10, 30, 10},
     {10, 30, 10}},
    {"an empty line is as tall as its new line",
     "a\n<size=30>\n</size>b",
     100,
     {"a", "", "b"},
     {5, 0, 5},
     {10, 30, 10}},
};

TEST(TextLayoutTest, BreaksLines) {
  HalfWidthMetrics metrics;
  for (const BreakCase& c : kBreakCases) {
    SCOPED_TRACE(c.what);
    auto runs = RichText::Parse(c.markup, 10, Color::White());
    auto lines = TextLayout::Break(runs, c.maxWidth, metrics);
    std::vector<std::string> texts;
    std::vector<float> widths, heights;
    for (const auto& l : lines) {
      texts.push_back(l.Text());
      widths.push_back(l.width);
      heights.push_back(l.height);
    }
    EXPECT_EQ(texts, c.lines);
    // Comparing floats exactly works here because the widths are sums of small whole numbers,
    // which a float holds without rounding.
    EXPECT_EQ(widths, c.widths);
    std::vector<float> expectHeights = c.heights;
    // Needs one height per expected line, as the vectors are compared whole.
    if (expectHeights.empty()) expectHeights.assign(c.lines.size(), 10);
    EXPECT_EQ(heights, expectHeights);
  }
}

TEST(TextLayoutTest, PiecesKeepTheirRunsAndPlaces) {
  HalfWidthMetrics metrics;
  auto runs = RichText::Parse("a<color=red>bc</color><size=20>d</size>", 10, Color::White());
  ASSERT_EQ(runs.size(), 3u);
  // A width of 0 turns wrapping off, so all three runs land on one line.
  auto lines = TextLayout::Break(runs, 0, metrics);
  ASSERT_EQ(lines.size(), 1u);
  const auto& p = lines[0].pieces;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].run, 0u);
  EXPECT_EQ(p[1].run, 1u);
  EXPECT_EQ(p[1].text, "bc");
  // Each piece starts where the one before ends: "a" takes 5, "bc" adds 10, so "d" starts at 15.
  // At size 20 a letter is 10 wide, which brings the line to 25.
  EXPECT_FLOAT_EQ(p[1].x, 5);
  EXPECT_FLOAT_EQ(p[1].width, 10);
  EXPECT_EQ(p[2].run, 2u);
  EXPECT_FLOAT_EQ(p[2].x, 15);
  EXPECT_FLOAT_EQ(p[2].width, 10);
  EXPECT_FLOAT_EQ(lines[0].width, 25);
  // The tallest piece sets the line's height.
  EXPECT_FLOAT_EQ(lines[0].height, 20);
  // A run split by a wrap goes on in the next line's first piece.
  lines = TextLayout::Break(RichText::Parse("x <color=red>ab cd</color>", 10, Color::White()), 25,
                            metrics);
  // "x ab" takes 20 of the 25, and " cd" would make it 35, so the break falls inside the red run.
  // The new piece keeps run index 1, through which it can still be matched to its colour, and x
  // starts again at 0.
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[1].pieces.size(), 1u);
  EXPECT_EQ(lines[1].pieces[0].run, 1u);
  EXPECT_EQ(lines[1].pieces[0].text, "cd");
  EXPECT_FLOAT_EQ(lines[1].pieces[0].x, 0);
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlock) {
  HalfWidthMetrics metrics;
  // Lines 10 and 20 wide, 10 high each, in a 100×50 box.
  auto runs = RichText::Parse("ab\nabcd", 10, Color::White());
  struct Case {
    TextAnchor anchor;
    float x0, x1, y0;
  };
  // Measured from the top left with y growing downwards. The block is 20 high, so middle rows
  // start at (50 - 20) / 2 = 15 and lower ones at 50 - 20 = 30. Each line is aligned by its own
  // width: centred, (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 0},       {TextAnchor::UpperCenter, 45, 40, 0},
      {TextAnchor::UpperRight, 90, 80, 0},    {TextAnchor::MiddleLeft, 0, 0, 15},
      {TextAnchor::MiddleCenter, 45, 40, 15}, {TextAnchor::MiddleRight, 90, 80, 15},
      {TextAnchor::LowerLeft, 0, 0, 30},      {TextAnchor::LowerCenter, 45, 40, 30},
      {TextAnchor::LowerRight, 90, 80, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    auto lines = TextLayout::Lay(runs, 100, 50, c.anchor, true, metrics);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].x, c.x0);
    EXPECT_FLOAT_EQ(lines[1].x, c.x1);
    EXPECT_FLOAT_EQ(lines[0].y, c.y0);
    EXPECT_FLOAT_EQ(lines[1].y, c.y0 + 10);
  }
  // Wrapped lines are aligned one by one too: "hello" and "you" centred in 40.
  auto wrapped = TextLayout::Lay(RichText::Parse("hello you", 10, Color::White()), 40, 20,
                                 TextAnchor::UpperCenter, true, metrics);
  ASSERT_EQ(wrapped.size(), 2u);
  // "hello" is 25 wide and "you" 15, which leaves (40 - 25) / 2 = 7.5 and (40 - 15) / 2 = 12.5 on
  // the left.
  EXPECT_FLOAT_EQ(wrapped[0].x, 7.5f);
  EXPECT_FLOAT_EQ(wrapped[1].x, 12.5f);
  // With wrapping off the text runs past the box.
  auto unwrapped = TextLayout::Lay(RichText::Parse("hello you", 10, Color::White()), 40, 20,
                                   TextAnchor::UpperRight, false, metrics);
  ASSERT_EQ(unwrapped.size(), 1u);
  // The single line is 45 wide and its right edge is held at 40, so it starts at 40 - 45 = -5,
  // outside the box.
  EXPECT_FLOAT_EQ(unwrapped[0].x, -5);
  // No runs give no lines at all, unlike an empty line made by a new line character.
  EXPECT_TRUE(TextLayout::Break({}, 100, metrics).empty());
}

}  // namespace
}  // namespace romp::test
