#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/levels/zigzag/ZigZagPath.h"

namespace romp::game {
namespace {

using ZigZagPath::Segment;

TEST(ZigZagPathLayout, RunsAlternateFromMinusXToPlusZAndJoinAtTheirCorners) {
  const std::vector<Segment> runs = ZigZagPath::Layout();
  ASSERT_GT(runs.size(), 100u);
  EXPECT_EQ(runs.front().from, ZigZagPath::kStart);
  EXPECT_FALSE(runs.front().alongZ) << "the runner starts at yaw 0, heading -x";
  EXPECT_FLOAT_EQ(runs.front().length(), ZigZagPath::kFirstRun);
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    const Segment& r = runs[i];
    EXPECT_EQ(r.alongZ, i % 2 == 1);
    const Vector3 d = r.to - r.from;
    // Only ever -x or +z: a tap swaps between exactly these two headings.
    if (r.alongZ) {
      EXPECT_FLOAT_EQ(d.x, 0);
      EXPECT_GT(d.z, 0);
    } else {
      EXPECT_FLOAT_EQ(d.z, 0);
      EXPECT_LT(d.x, 0);
    }
    EXPECT_FLOAT_EQ(d.y, 0) << "the path is level";
    if (i > 0) {
      EXPECT_EQ(r.from, runs[i - 1].to);
      EXPECT_GE(r.length(), ZigZagPath::kShortestRun);
      EXPECT_LE(r.length(), ZigZagPath::kLongestRun);
    }
  }
}

TEST(ZigZagPathLayout, IsLongEnoughForTheWholeSingleModeLevelAtRunningSpeed) {
  float length = 0;
  for (const Segment& r : ZigZagPath::Layout()) length += r.length();
  EXPECT_GE(length, 300 * 5.5f);
  EXPECT_LT(length, ZigZagPath::kLength + ZigZagPath::kLongestRun);
}

// Every client builds the path on its own: the same seed must give the same path, and the seed
// must matter (a layout that ignored it would still pass the first check).
TEST(ZigZagPathLayout, TheSeedDecidesThePath) {
  const std::vector<Segment> a = ZigZagPath::Layout(ZigZagPath::kSeed);
  const std::vector<Segment> b = ZigZagPath::Layout(ZigZagPath::kSeed);
  const std::vector<Segment> other = ZigZagPath::Layout(ZigZagPath::kSeed + 1);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].from, b[i].from);
    EXPECT_EQ(a[i].to, b[i].to);
  }
  bool differs = other.size() != a.size();
  for (size_t i = 1; !differs && i < a.size(); ++i) differs = !(a[i].to == other[i].to);
  EXPECT_TRUE(differs);
}

// Gates stand on the long runs, never on the run-up: a runner that is started and left alone
// runs off its end without a point.
TEST(ZigZagPathLayout, GatesStandOnLongRunsAfterTheRunUp) {
  const std::vector<Segment> runs = ZigZagPath::Layout();
  EXPECT_FALSE(ZigZagPath::HasGate(runs[0], 0));
  int gates = 0;
  for (size_t i = 1; i < runs.size(); ++i) {
    if (!ZigZagPath::HasGate(runs[i], i)) continue;
    ++gates;
    EXPECT_GE(runs[i].length(), ZigZagPath::kGateRun) << "a gate leaves room to turn after it";
  }
  EXPECT_GT(gates, static_cast<int>(runs.size()) / 3) << "a gate every few corners";
}

}  // namespace
}  // namespace romp::game
