/*
 * Checks how LabelLayout::Place moves, stacks and hides label boxes on a 1280×720 screen. Each
 * test fills a vector with boxes (centre, size and a third value that ranks nearness, smaller
 * being nearer), passes it to Place, which changes the boxes where they are, and reads back centre
 * and shown. A larger y is higher up the screen. Inside and Apart state the two rules a finished
 * layout has to meet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "present/render/LabelLayout.h"

namespace romp {
namespace {

using LabelLayout::Box;
constexpr Vector2 kScreen{1280, 720};

// Edges may touch the border: a box 40 high centred at y 700 ends at exactly 720 and still counts
// as inside.
bool Inside(const Box& b) {
  return b.centre.x - b.size.x * 0.5f >= 0 && b.centre.x + b.size.x * 0.5f <= kScreen.x &&
         b.centre.y - b.size.y * 0.5f >= 0 && b.centre.y + b.size.y * 0.5f <= kScreen.y;
}

// A gap along one axis is enough, and touching edges count as apart, so tags stacked without
// spacing pass.
bool Apart(const Box& a, const Box& b) {
  return a.centre.x + a.size.x * 0.5f <= b.centre.x - b.size.x * 0.5f ||
         b.centre.x + b.size.x * 0.5f <= a.centre.x - a.size.x * 0.5f ||
         a.centre.y + a.size.y * 0.5f <= b.centre.y - b.size.y * 0.5f ||
         b.centre.y + b.size.y * 0.5f <= a.centre.y - a.size.y * 0.5f;
}

// A label that sticks out past an edge comes back wholly on screen (a portal sign over the
// top, a course sign at the left), keeping its place along the other axis.
TEST(LabelLayout, LabelStickingOutPastAnEdgeIsPushedWhollyOnScreen) {
  struct Case {
    const char* what;
    Vector2 centre;
    Vector2 expected;
  };
  const Vector2 size{200, 40};
  // Half the size is 100×20, so a centre may lie from 100 to 1180 across and from 20 to 700 up.
  // Each expected value is the given centre limited to those ranges, both at once in the corner
  // case.
  const Case cases[] = {
      {"past the top", {640, 710}, {640, 700}},     {"past the left", {30, 300}, {100, 300}},
      {"past the right", {1250, 300}, {1180, 300}}, {"past the bottom", {640, 5}, {640, 20}},
      {"in a corner", {-50, 730}, {100, 700}},      {"already inside", {640, 360}, {640, 360}},
  };
  for (const Case& c : cases) {
    std::vector<Box> boxes{{c.centre, size, 5}};
    LabelLayout::Place(boxes, kScreen);
    EXPECT_TRUE(boxes[0].shown) << c.what;
    EXPECT_FLOAT_EQ(boxes[0].centre.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(boxes[0].centre.y, c.expected.y) << c.what;
    EXPECT_TRUE(Inside(boxes[0])) << c.what;
  }
}

TEST(LabelLayout, LabelWhollyOffScreenIsNotShownAndOneWiderThanTheScreenIsCentred) {
  // The first box spans x -250 to -50 and the second y 780 to 820, so no part of them is on
  // screen. The third spans -900 to 1100 and cannot fit, so its centre goes to 1280 / 2.
  std::vector<Box> boxes{
      {{-150, 300}, {200, 40}, 5}, {{640, 800}, {200, 40}, 5}, {{100, 300}, {2000, 40}, 5}};
  LabelLayout::Place(boxes, kScreen);
  EXPECT_FALSE(boxes[0].shown);
  EXPECT_FALSE(boxes[1].shown);
  ASSERT_TRUE(boxes[2].shown);
  EXPECT_FLOAT_EQ(boxes[2].centre.x, 640);
}

// Name tags of characters side by side: the nearest keeps its place, the farther ones stack
// above it, so no two cover each other.
TEST(LabelLayout, OverlappingNameTagsMoveApartAndTheNearestKeepsItsPlace) {
  // The nearest box (4) is second in the vector, so priority has to come from the distance and not
  // from the position in the list.
  std::vector<Box> boxes{{{640, 400}, {120, 30}, 9},
                         {{660, 405}, {120, 30}, 4},
                         {{620, 398}, {120, 30}, 12},
                         {{900, 400}, {120, 30}, 7}};
  LabelLayout::Place(boxes, kScreen);
  EXPECT_FLOAT_EQ(boxes[1].centre.x, 660) << "the nearest is not moved";
  EXPECT_FLOAT_EQ(boxes[1].centre.y, 405);
  EXPECT_FLOAT_EQ(boxes[3].centre.y, 400) << "a label clear of the others is not moved";
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b)
      EXPECT_TRUE(Apart(boxes[a], boxes[b])) << a << " and " << b;
  EXPECT_GT(boxes[0].centre.y, boxes[1].centre.y) << "the farther one goes above";
}

TEST(LabelLayout, TagsCrowdedAtTheTopOfTheScreenMoveBelowInstead) {
  // The nearer tag reaches up to y 715. A tag stacked above it would need its centre at 730 and
  // end at 745, past the top edge at 720, so below is the only way out.
  std::vector<Box> boxes{{{640, 700}, {120, 30}, 3}, {{650, 700}, {120, 30}, 8}};
  LabelLayout::Place(boxes, kScreen);
  EXPECT_TRUE(Inside(boxes[0]));
  EXPECT_TRUE(Inside(boxes[1]));
  EXPECT_TRUE(Apart(boxes[0], boxes[1]));
  EXPECT_LT(boxes[1].centre.y, boxes[0].centre.y);
}

}  // namespace
}  // namespace romp
