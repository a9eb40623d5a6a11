/*
 * Checks the two rules that turn a signed drag, measured in widths, into a new index: one runs
 * while the drag gathers, the other when it is released.
 */
#include <gtest/gtest.h>

#include "game/hub/PersSelect.h"

namespace romp::game {
namespace {

TEST(PersSelectRules, AWholeWidthOfDragStepsOnceAndStartsOver) {
  // 0.9 + 0.2 passes a whole width, so 5 becomes 4 and gathering restarts at 0; the extra 0.1 is
  // dropped.
  struct Case {
    const char* what;
    int current;
    float gathered, step;
    int count, after;
    float gatheredAfter;
  } cases[] = {
      {"to the right steps left", 5, 0.9f, 0.2f, 28, 4, 0},
      {"to the left steps right", 5, -0.9f, -0.2f, 28, 6, 0},
      {"under a width gathers", 5, 0.5f, 0.3f, 28, 5, 0.8f},
      {"the first stays the first", 0, 0.95f, 0.1f, 28, 0, 0},
      {"the last stays the last", 27, -0.95f, -0.1f, 28, 27, 0},
      {"an empty row stays at 0", 0, -0.95f, -0.1f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    float gathered = c.gathered;
    EXPECT_EQ(PersSelect::Drag(c.current, gathered, c.step, c.count), c.after) << c.what;
    EXPECT_NEAR(gathered, c.gatheredAfter, 1e-5f) << c.what;
  }
}

TEST(PersSelectRules, ReleasingPastHalfAWidthStepsOnce) {
  // Exactly half a width does not step, and an index of 40 is brought back to 27.
  struct Case {
    int current;
    float gathered;
    int after;
  } cases[] = {{5, 0.6f, 4}, {5, -0.6f, 6},   {5, 0.4f, 5}, {5, -0.5f, 5},
               {0, 0.7f, 0}, {27, -0.7f, 27}, {40, 0, 27}};
  for (const Case& c : cases)
    EXPECT_EQ(PersSelect::Release(c.current, c.gathered, 28), c.after)
        << c.current << " released at " << c.gathered;
}

}  // namespace
}  // namespace romp::game
