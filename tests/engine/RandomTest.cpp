#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/Random.h"

namespace romp {
namespace {

// Every test that draws prints its seed on failure, so a failing run can be replayed.
constexpr uint64_t kSeeds[] = {1, 2, 42, 0, 0xdeadbeefcafef00dull, 123456789};

TEST(RandomGenerator, MatchesTheReferenceXoshiro256StarStar) {
  // Published reference outputs for the state {1, 2, 3, 4}.
  Random random;
  random.SetState({1, 2, 3, 4});
  const uint64_t expected[] = {11520u,
                               0u,
                               1509978240u,
                               1215971899390074240u,
                               1216172134540287360u,
                               607988272756665600u,
                               16172922978634559625u,
                               8476171486693032832u,
                               10595114339597558777u,
                               2904607092377533576u};
  for (uint64_t e : expected) EXPECT_EQ(random.NextUInt64(), e);
}

TEST(RandomGenerator, SeedsThroughSplitMix64) {
  Random random(0);
  // splitmix64's reference outputs from 0.
  EXPECT_EQ(random.GetState()[0], 0xe220a8397b1dcdafull);
  EXPECT_EQ(random.GetState()[1], 0x6e789e6aa1b965f4ull);
  EXPECT_EQ(random.GetState()[2], 0x06c45d188009454full);
  EXPECT_EQ(random.SeedValue(), 0u);
  random.Seed(77);
  EXPECT_EQ(random.SeedValue(), 77u);
  EXPECT_EQ(Random().SeedValue(), 1u);
}

TEST(RandomGenerator, PinnedSequenceForASeed) {
  // These numbers must never change: saved replays and tests depend on them. If this fails the
  // generator or a range reduction changed, on purpose or by a compiler difference.
  Random random(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-1.0f, 1.0f));
  Vector2 disc = random.InsideUnitCircle();
  Vector3 dir = random.OnUnitSphere();
  const std::vector<int> expectedInts = {8, 37, 68, 92, 99, 76, 71, 85};
  const std::vector<float> expectedFloats = {0.522748828f, 0.166698575f, 0.364905715f,
                                             -0.418644547f};
  EXPECT_EQ(ints, expectedInts);
  EXPECT_EQ(floats, expectedFloats);
  EXPECT_EQ(disc, (Vector2{0.602048635f, -0.357176781f}));
  EXPECT_EQ(dir, (Vector3{0.471056759f, 0.842765272f, 0.260484695f}));
}

TEST(RandomRange, IntegersExcludeTheUpperBound) {
  struct Case {
    int low, high;
  };
  const Case cases[] = {{0, 1},
                        {0, 2},
                        {0, 6},
                        {-3, 3},
                        {5, 8},
                        {-10, -9},
                        {100, 1000},
                        {INT_MIN, INT_MAX},
                        {INT_MIN, INT_MIN + 2},
                        {INT_MAX - 2, INT_MAX}};
  for (uint64_t seed : kSeeds) {
    Random random(seed);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "seed " << seed << " Range(" << c.low << ", " << c.high << ")");
      bool sawLow = false;
      for (int i = 0; i < 2000; ++i) {
        int v = random.Range(c.low, c.high);
        ASSERT_GE(v, c.low);
        ASSERT_LT(v, c.high);
        sawLow |= v == c.low;
      }
      if (int64_t{c.high} - c.low <= 10) {
        EXPECT_TRUE(sawLow);
      }
    }
  }
}

TEST(RandomRange, EqualAndReversedIntegerBounds) {
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random random(seed);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(-7, -7), -7);
    EXPECT_EQ(random.Range(INT_MIN, INT_MIN), INT_MIN);
    // Reversed: (high, low], the first argument stays inclusive.
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(10, 7);
      ASSERT_GT(v, 7);
      ASSERT_LE(v, 10);
      sawLow |= v == 10;
      ASSERT_EQ(random.Range(1, 0), 1);
      int w = random.Range(INT_MAX, INT_MIN);
      ASSERT_GT(w, INT_MIN);
    }
    EXPECT_TRUE(sawLow);
  }
}

TEST(RandomRange, IntegersAreRoughlyUniform) {
  constexpr int kBuckets = 6;
  constexpr int kDraws = 60000;
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random random(seed);
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, kBuckets)];
    // Expected 10000 each with a standard deviation of about 91; allow 8%.
    for (int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, 800);
    // Reversed bounds are uniform too.
    std::array<int, kBuckets> reversed{};
    for (int i = 0; i < kDraws; ++i) ++reversed[random.Range(kBuckets, 0) - 1];
    for (int count : reversed) EXPECT_NEAR(count, kDraws / kBuckets, 800);
  }
}

TEST(RandomRange, NoModuloBiasForLargeSpans) {
  // With a span of 3 * 2^30 a plain "x % span" on 32 bits would land in the lower third twice as
  // often as in the others; an unbiased reduction gives each third a third.
  Random random(7);
  constexpr uint32_t kSpan = 3u << 30;
  int lower = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) lower += random.NextBelow(kSpan) < (1u << 30);
  EXPECT_NEAR(lower, kDraws / 3, 600);
  // Multiply-shift without its rejection step is biased in a pattern instead: for this span every
  // third value would be twice as likely.
  int multiplesOfThree = 0;
  for (int i = 0; i < kDraws; ++i) multiplesOfThree += random.NextBelow(kSpan) % 3 == 0;
  EXPECT_NEAR(multiplesOfThree, kDraws / 3, 600);
}

TEST(RandomRange, FloatsStayWithinBothBounds) {
  struct Case {
    float low, high;
  };
  const Case cases[] = {{0, 1},         {-1, 1},         {0.1f, 0.7f},        {5, 5},
                        {3, -2},        {-1e30f, 1e30f}, {-3.4e38f, 3.4e38f}, {1e-7f, 2e-7f},
                        {100, 100.001f}};
  for (uint64_t seed : kSeeds) {
    Random random(seed);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "seed " << seed << " Range(" << c.low << "f, " << c.high << "f)");
      float lo = std::fmin(c.low, c.high);
      float hi = std::fmax(c.low, c.high);
      float seenMin = hi;
      float seenMax = lo;
      for (int i = 0; i < 2000; ++i) {
        float v = random.Range(c.low, c.high);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        seenMin = std::fmin(seenMin, v);
        seenMax = std::fmax(seenMax, v);
      }
      // The draws spread over the range (not stuck at one end).
      if (lo != hi) {
        EXPECT_LT(seenMin, lo + (hi - lo) * 0.05f);
        EXPECT_GT(seenMax, hi - (hi - lo) * 0.05f);
      }
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    float mixed = random.Range(0, 1.5f);  // mixed arguments take the float version
    EXPECT_GE(mixed, 0);
    EXPECT_LE(mixed, 1.5f);
  }
}

TEST(RandomRange, ValueCoversZeroToOneInclusive) {
  Random random(3);
  double sum = 0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // On the grid of 2^-24, so exactly 0 and 1 are among the outcomes.
    ASSERT_EQ(v * 16777216.0f, std::floor(v * 16777216.0f));
    sum += v;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomSequence, SameSeedSameSequenceDifferentSeedsDiffer) {
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random a(seed);
    Random b(seed);
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
      ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
      ASSERT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
    }
    // Re-seeding restarts the sequence.
    Random c(seed);
    int first = c.Range(0, 1 << 30);
    c.Range(0, 10);
    c.Seed(seed);
    EXPECT_EQ(c.Range(0, 1 << 30), first);
  }
  for (uint64_t seed : kSeeds) {
    Random a(seed);
    Random b(seed + 1);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += a.Range(0, 1 << 30) == b.Range(0, 1 << 30);
    EXPECT_LT(same, 3) << "seeds " << seed << " and " << seed + 1;
  }
}

TEST(RandomSequence, StateSaveAndRestore) {
  Random random(99);
  random.Range(0, 10);
  Random::State saved = random.GetState();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(random.Range(0, 1000));
  random.SetState(saved);
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(random.Range(0, 1000));
  EXPECT_EQ(first, again);
  random.SetState({0, 0, 0, 0});  // invalid for xoshiro; must not get stuck at zero
  EXPECT_NE(random.NextUInt64() | random.NextUInt64(), 0u);
}

TEST(RandomSequence, InstancesAreIndependent) {
  // Drawing from one instance does not move another's sequence, whatever the interleaving.
  Random reference(5);
  std::vector<int> expected;
  for (int i = 0; i < 100; ++i) expected.push_back(reference.Range(0, 1000000));

  Random a(5);
  Random b(5);
  Random other(6);
  std::vector<int> fromA;
  for (int i = 0; i < 100; ++i) {
    fromA.push_back(a.Range(0, 1000000));
    for (int k = 0; k < i % 3; ++k) {
      b.Range(0, 10);
      other.Value();
    }
  }
  EXPECT_EQ(fromA, expected);
}

TEST(RandomShapes, InsideUnitCircleStaysInTheDisc) {
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random random(seed);
    int quadrants[4] = {};
    int innerHalf = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      Vector2 p = random.InsideUnitCircle();
      ASSERT_LE(p.Magnitude(), 1.0f);
      ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
      innerHalf += p.Magnitude() < std::sqrt(0.5f);  // half the area
    }
    for (int q : quadrants) EXPECT_NEAR(q, kDraws / 4, 500);
    EXPECT_NEAR(innerHalf, kDraws / 2, 600);
  }
}

TEST(RandomShapes, InsideAndOnUnitSphere) {
  for (uint64_t seed : kSeeds) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Random random(seed);
    Vector3 sumOn;
    int innerHalf = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
      Vector3 in = random.InsideUnitSphere();
      ASSERT_LE(in.Magnitude(), 1.0f);
      innerHalf += in.Magnitude() < std::cbrt(0.5f);  // half the volume
      Vector3 on = random.OnUnitSphere();
      ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-6f);
      sumOn += on;
      Quaternion q = random.Rotation();
      ASSERT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
    }
    EXPECT_NEAR(innerHalf, kDraws / 2, 600);
    // Directions average out near the centre.
    EXPECT_LT((sumOn / kDraws).Magnitude(), 0.03f);
  }
}

}  // namespace
}  // namespace romp
