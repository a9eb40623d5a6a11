/*
 * Checks how the hold time follows the loop's busy share between a shortest and a longest value.
 */
#include <gtest/gtest.h>

#include "net/server/BatchHold.h"

namespace romp::net {
namespace {

// Where the hold settles when the loop stays at one busy share.
TEST(BatchHold, SettlesByHowBusyTheLoopIs) {
  struct Case {
    double busy;
    double expectedMs;
  };
  // The share 0.675 lies midway between 0.5 and 0.85, hence half of 16 ms.
  for (Case c :
       {Case{0.0, 0.0}, Case{0.5, 0.0}, Case{0.675, 8.0}, Case{0.85, 16.0}, Case{1.0, 16.0}}) {
    BatchHold hold(0.0, 0.016);
    // Each update halves the remaining gap, so after 40 the start no longer matters.
    for (int i = 0; i < 40; ++i) hold.Update(c.busy);
    EXPECT_NEAR(hold.Seconds() * 1000, c.expectedMs, 1e-6) << "busy " << c.busy;
  }
}

TEST(BatchHold, MovesHalfwayPerWindowSoOneOddWindowDoesNotSwingIt) {
  BatchHold hold(0.002, 0.018);
  EXPECT_DOUBLE_EQ(hold.Seconds(), 0.002) << "starts short";
  hold.Update(1.0);
  EXPECT_NEAR(hold.Seconds(), 0.010, 1e-12);
  hold.Update(1.0);
  EXPECT_NEAR(hold.Seconds(), 0.014, 1e-12);
  // The target drops back to 2 ms, and halfway from 14 is 8.
  hold.Update(0.0);  // one idle window
  EXPECT_NEAR(hold.Seconds(), 0.008, 1e-12);
}

TEST(BatchHold, AFixedHoldNeverMoves) {
  BatchHold hold(0.010, 0.010);
  for (double busy : {0.0, 1.0, 0.7}) {
    hold.Update(busy);
    EXPECT_DOUBLE_EQ(hold.Seconds(), 0.010);
  }
}

}  // namespace
}  // namespace romp::net
