/*
 * Checks where the layout groups put their children and how a group fitted to its children changes
 * size. Each case is plain data that Build turns into a 400 × 300 group on a fixture's canvas and
 * lays out by stepping one frame. The tests then read the screen corners back and compare them
 * with offsets from the group's upper-left corner. Layout happens during a step, so a change made
 * after Build needs another step before anything is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PresentTestSupport.h"
#include "present/ui/GridLayoutGroup.h"
#include "present/ui/HorizontalLayoutGroup.h"
#include "present/ui/VerticalLayoutGroup.h"

namespace romp::test {
namespace {

enum class Kind { Vertical, Horizontal, Grid };

// Where each child's upper-left corner lands, measured from the group's upper-left corner
// (y down), and the size it is given.
struct Spot {
  float x, y, width, height;
};

// One group to build. The number of childSizes decides how many children there are, and the
// placement test needs one expected spot for each. The last two fields matter to grids alone, and
// their defaults let the other rows leave them out.
struct LayoutCase {
  const char* what;
  Kind kind;
  RectOffset padding;  // left, right, top, bottom
  Vector2 spacing;     // linear groups use x
  TextAnchor alignment;
  std::vector<Vector2> childSizes;
  std::vector<Spot> expect;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 1;
};

// A 400 × 300 group at the canvas centre with the case's children, laid out by a frame.
LayoutGroup* Build(UiFixture& f, const LayoutCase& c) {
  GameObject* o = f.app.CreateObject("Group", f.canvasObject);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
  LayoutGroup* group = nullptr;
  if (c.kind == Kind::Grid) {
    auto* grid = o->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing(c.spacing);
    grid->SetConstraint(c.constraint, c.constraintCount);
    group = grid;
  } else {
    // The two branches yield different pointer types, so one is cast to the shared base and the
    // other converts to it; without the cast the conditional would not compile.
    LinearLayoutGroup* line =
        c.kind == Kind::Vertical
            ? static_cast<LinearLayoutGroup*>(o->AddComponent<VerticalLayoutGroup>())
            : o->AddComponent<HorizontalLayoutGroup>();
    line->SetSpacing(c.spacing.x);
    group = line;
  }
  group->SetPadding(c.padding);
  group->SetChildAlignment(c.alignment);
  for (size_t i = 0; i < c.childSizes.size(); ++i) {
    GameObject* child = f.app.CreateObject("Child " + std::to_string(i), o);
    auto* rt = child->AddComponent<RectTransform>();
    // Children start anywhere, with any pivot: the group decides where they go.
    rt->Place({0.5f, 0.5f}, {33, -21}, c.childSizes[i]);
    rt->SetPivot({0.25f, 0.75f});
  }
  f.sim.Step();
  return group;
}

TEST(LayoutGroupTest, PaddingSpacingAlignmentAndSizesPlaceTheChildren) {
  // Inside this padding the group has 370 × 230 left, with its right edge at 380 and its bottom
  // edge at 260.
  const RectOffset pad{10, 20, 30, 40};
  const std::vector<Vector2> two{{100, 50}, {200, 60}};
  const std::vector<Vector2> any3{{1, 1}, {2, 2}, {3, 3}};  // a grid gives every child its cell
  const std::vector<Vector2> any5{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
  // Aligned groups move as one block. Lower right, vertical: the block is 50 + 5 + 60 = 115 tall,
  // so it starts at 260 - 115 = 145, and each child ends at x 380. Two fixed rows for three cells
  // make two columns, still filled row by row, so the third cell opens the second row.
  const LayoutCase cases[] = {
      {"vertical, padded, upper left",
       Kind::Vertical,
       pad,
       {5, 0},
       TextAnchor::UpperLeft,
       two,
       {{10, 30, 100, 50}, {10, 85, 200, 60}}},
      {"vertical, middle centre",
       Kind::Vertical,
       {},
       {10, 0},
       TextAnchor::MiddleCenter,
       two,
       {{150, 90, 100, 50}, {100, 150, 200, 60}}},
      {"vertical, padded, lower right",
       Kind::Vertical,
       pad,
       {5, 0},
       TextAnchor::LowerRight,
       two,
       {{280, 145, 100, 50}, {180, 200, 200, 60}}},
      {"horizontal, padded, upper left",
       Kind::Horizontal,
       pad,
       {5, 0},
       TextAnchor::UpperLeft,
       two,
       {{10, 30, 100, 50}, {115, 30, 200, 60}}},
      {"horizontal, middle centre",
       Kind::Horizontal,
       {},
       {10, 0},
       TextAnchor::MiddleCenter,
       two,
       {{45, 125, 100, 50}, {155, 120, 200, 60}}},
      {"horizontal, padded, lower right",
       Kind::Horizontal,
       pad,
       {5, 0},
       TextAnchor::LowerRight,
       two,
       {{75, 210, 100, 50}, {180, 200, 200, 60}}},
      {"grid, flexible: three 100-wide columns fit in 370",
       Kind::Grid,
       pad,
       {10, 5},
       TextAnchor::UpperLeft,
       any5,
       {{10, 30, 100, 50},
        {120, 30, 100, 50},
        {230, 30, 100, 50},
        {10, 85, 100, 50},
        {120, 85, 100, 50}}},
      {"grid, two columns, middle centre",
       Kind::Grid,
       {},
       {10, 10},
       TextAnchor::MiddleCenter,
       any3,
       {{95, 95, 100, 50}, {205, 95, 100, 50}, {95, 155, 100, 50}},
       GridConstraint::FixedColumnCount,
       2},
      {"grid, two rows",
       Kind::Grid,
       {},
       {10, 10},
       TextAnchor::UpperLeft,
       any3,
       {{0, 0, 100, 50}, {110, 0, 100, 50}, {0, 60, 100, 50}},
       GridConstraint::FixedRowCount,
       2},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiFixture f;
    LayoutGroup* group = Build(f, c);
    const Vector2 topLeft{640 - 200, 360 + 150};
    const auto& children = group->gameObject().children();
    ASSERT_EQ(children.size(), c.expect.size());
    for (size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(i);
      Vector2 corners[4];
      children[i]->GetComponent<RectTransform>()->GetScreenCorners(corners);
      const Spot& e = c.expect[i];
      // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Screen y grows upwards
      // while a Spot's y grows down, hence the swapped subtraction.
      EXPECT_NEAR(corners[1].x - topLeft.x, e.x, 1e-3f);
      EXPECT_NEAR(topLeft.y - corners[1].y, e.y, 1e-3f);
      EXPECT_NEAR(corners[2].x - corners[1].x, e.width, 1e-3f);
      EXPECT_NEAR(corners[1].y - corners[0].y, e.height, 1e-3f);
    }
  }
}

TEST(LayoutGroupTest, AFittedGroupFollowsItsActiveChildren) {
  UiFixture f;
  LayoutCase c{"fitted list",
               Kind::Vertical,
               {0, 0, 5, 5},
               {10, 0},
               TextAnchor::UpperLeft,
               {{300, 50}, {300, 50}, {300, 50}},
               {}};
  LayoutGroup* group = Build(f, c);
  group->SetFitToChildren(false, true);
  auto* rt = group->GetComponent<RectTransform>();
  f.sim.Step();
  EXPECT_FLOAT_EQ(rt->rect().height, 5 + 3 * 50 + 2 * 10 + 5);
  EXPECT_FLOAT_EQ(rt->rect().width, 400) << "only the fitted axis changes";
  // A hidden child takes no room; the others close up.
  group->gameObject().children()[1]->SetActive(false);
  f.sim.Step();
  EXPECT_FLOAT_EQ(rt->rect().height, 5 + 2 * 50 + 10 + 5);
  Vector2 third[4];
  // The hidden child stays in children(), so the last one keeps index 2. The group's own corners
  // are read again because fitting changes its height, and a top edge remembered from before could
  // be out of place.
  group->gameObject().children()[2]->GetComponent<RectTransform>()->GetScreenCorners(third);
  Vector2 top[4];
  rt->GetScreenCorners(top);
  EXPECT_NEAR(top[1].y - third[1].y, 5 + 50 + 10, 1e-3f);

  // A flexible grid keeps its width (four cells fit) and grows down a row for every four.
  UiFixture g;
  LayoutCase gc{"fitted grid",
                Kind::Grid,
                {},
                {0, 0},
                TextAnchor::UpperLeft,
                std::vector<Vector2>(7, Vector2{1, 1}),
                {}};
  LayoutGroup* grid = Build(g, gc);
  grid->SetFitToChildren(true, true);
  g.sim.Step();
  EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->rect().height, 2 * 50);
  EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->rect().width, 400);
  // The cast holds because Kind::Grid makes Build create a GridLayoutGroup. Seven cells at four to
  // a row need two rows.
  EXPECT_EQ(static_cast<GridLayoutGroup*>(grid)->ColumnCount(7), 4);
}

}  // namespace
}  // namespace romp::test
