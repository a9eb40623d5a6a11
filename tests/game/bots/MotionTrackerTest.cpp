#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/bots/MotionTracker.h"

namespace romp::game::bot {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;

// A hammer's head swinging across the lane (like the course's, 60 degrees either side, 2.4 s),
// a gate that rests, slides up, rests and slides down, something drifting along, and a box
// that stands still: after 5 s of watching, where each will be over the next 2 s.
TEST(MotionTracker, PredictsRepeatingMotionByItsPeriodAndOtherMotionByItsSpeed) {
  constexpr float kPi = 3.14159265f;
  struct Case {
    const char* what;
    std::function<Vector3(double)> at;
    double period;    // expected to be found; 0: none
    float tolerance;  // largest error of the predicted path
  };
  const Case cases[] = {
      {"swinging hammer",
       [&](double t) {
         const float a = 60 * kPi / 180 * std::cos(static_cast<float>(t) / 2.4f * 2 * kPi);
         return Vector3{4.4f * std::sin(a), 5.5f - 4.4f * std::cos(a), 100};
       },
       2.4, 0.25f},
      {"sliding gate",
       [](double t) {
         const double c = std::fmod(t, 2.4) / 0.6;  // four quarters of 0.6 s
         const double share = c < 1 ? 0 : c < 2 ? c - 1 : c < 3 ? 1 : 4 - c;
         return Vector3{0, 2.5f + 1.7f * static_cast<float>(share), 50};
       },
       2.4, 0.1f},
      {"drifting block",
       [](double t) {
         return Vector3{0, 1, 20 + 2 * static_cast<float>(t)};
       },
       0, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MotionTracker tracker;
    double t = 0;
    for (; t < 5.0; t += kFrame) tracker.Observe(7, t, c.at(t));
    const double now = t - kFrame;
    EXPECT_NEAR(tracker.Period(7), c.period, 0.02);
    const std::vector<Vector3> path = tracker.Path(7, kStep, 2);
    ASSERT_EQ(path.size(), 101u);
    // Drifting: the speed carries on for a second, then the guess stays put.
    const size_t checked = c.period > 0 ? path.size() : 50;
    float worst = 0;
    for (size_t k = 0; k < checked; ++k) {
      const Vector3 expected = c.at(now + static_cast<double>(k) * kStep) - c.at(now);
      const Vector3 d = path[k] - expected;
      worst = std::max(worst, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(MotionTracker, AStillBoxHasNoPathAndForgottenOnesAreGone) {
  MotionTracker tracker;
  for (double t = 0; t < 2; t += kFrame) {
    tracker.Observe(1, t, {0, 0, 5});
    tracker.Observe(2, t, {0, static_cast<float>(t), 5});
  }
  EXPECT_TRUE(tracker.Path(1, kStep, 1).empty());
  EXPECT_FALSE(tracker.Path(2, kStep, 1).empty());
  tracker.Observe(1, 3, {0, 0, 5});
  tracker.Forget(2.5);
  EXPECT_TRUE(tracker.Path(2, kStep, 1).empty()) << "not seen since 2 s: forgotten";
}

}  // namespace
}  // namespace romp::game::bot
