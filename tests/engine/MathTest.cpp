/*
 * Pins down the engine's vector, quaternion, scalar and colour maths with worked values. The frame
 * is left-handed, with x right, y up and z forward, and Euler angles turn about z first, then x,
 * then y. Exact comparison is used where a result has to be exact, such as a reached target or a
 * clamped end point; the Near helpers and EXPECT_NEAR allow for rounding. Many tests walk a table
 * of cases, and SCOPED_TRACE names the failing row. Others feed a result back into the same
 * function to show that repeated steps settle on the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace romp {
namespace {

// Works for a type that has a stream operator; the text goes into traces and failure messages.
template <typename T>
std::string Str(const T& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// gtest-friendly approximate comparisons that print both values on failure.
::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  // An AssertionResult carries its message along, so EXPECT_TRUE around this call reports the two
  // vectors and not just "false".
  if (ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}
::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float eps = 1e-4f) {
  if (ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}
::testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected,
                                float eps = 1e-4f) {
  // For quaternions ApproxEqual accepts q and -q as equal, since both describe the same rotation.
  // Near therefore compares rotations, not components.
  if (ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Str(actual) << " != " << Str(expected);
}

// Measures the short way round the circle: 359.9995 and 0 are 0.0005 apart, not almost 360.
float WrapDiff(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

// ---------------------------------------------------------------------------------------------
// Vector2

TEST(MathVector2, ArithmeticAndConstants) {
  Vector2 a{1, 2};
  Vector2 b{3, -4};
  EXPECT_EQ(a + b, (Vector2{4, -2}));
  EXPECT_EQ(a - b, (Vector2{-2, 6}));
  EXPECT_EQ(-a, (Vector2{-1, -2}));
  EXPECT_EQ(a * 2, (Vector2{2, 4}));
  EXPECT_EQ(2 * a, (Vector2{2, 4}));
  EXPECT_EQ(b / 2, (Vector2{1.5f, -2}));
  Vector2 c = a;
  // Traced: {1, 2} + {3, -4} = {4, -2}, minus {1, 1} = {3, -3}, doubled {6, -6}, quartered {1.5,
  // -1.5}. All of these are exact in binary, so == is fair.
  c += b;
  c -= Vector2{1, 1};
  c *= 2;
  c /= 4;
  EXPECT_EQ(c, (Vector2{1.5f, -1.5f}));
  EXPECT_NE(a, b);
  EXPECT_EQ(Vector2::Up(), (Vector2{0, 1}));
  EXPECT_EQ(Vector2::Right(), (Vector2{1, 0}));
  EXPECT_EQ(Vector2::One(), (Vector2{1, 1}));
  EXPECT_EQ(Vector2::Zero(), Vector2{});
  // A 3-4-5 triangle: length 5, square 25, unit vector {0.6, -0.8}.
  EXPECT_FLOAT_EQ(b.Magnitude(), 5);
  EXPECT_FLOAT_EQ(b.SqrMagnitude(), 25);
  EXPECT_TRUE(Near(b.Normalized(), {0.6f, -0.8f}));
  // A zero vector has no direction; it stays zero, where a plain division would give NaN.
  EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
  EXPECT_FLOAT_EQ(Vector2::Dot(a, b), -5);
  EXPECT_FLOAT_EQ(Vector2::Distance(a, b), std::sqrt(4.0f + 36.0f));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
}

TEST(MathVector2, LerpClampsAndMoveTowardsStopsOnTarget) {
  Vector2 a{0, 0};
  Vector2 b{10, -10};
  // Lerp limits t to 0..1, so -1 and 2 give the end points, and they have to come back without
  // rounding.
  EXPECT_EQ(Vector2::Lerp(a, b, -1), a);
  EXPECT_EQ(Vector2::Lerp(a, b, 2), b);
  EXPECT_EQ(Vector2::Lerp(a, b, 1), b);
  EXPECT_TRUE(Near(Vector2::Lerp(a, b, 0.25f), {2.5f, -2.5f}));
  EXPECT_TRUE(Near(Vector2::LerpUnclamped(a, b, 2), {20, -20}));

  Vector2 target{3, 4};
  // The target is 5 away, so a step of 1 covers a fifth of {3, 4}. A step as long as the distance,
  // or longer, returns the target itself.
  EXPECT_TRUE(Near(Vector2::MoveTowards(a, target, 1), {0.6f, 0.8f}));
  EXPECT_EQ(Vector2::MoveTowards(a, target, 5), target);
  EXPECT_EQ(Vector2::MoveTowards(a, target, 100), target);
  Vector2 p = a;
  // Seven steps of 0.7 make 4.9, the eighth lands on the target at distance 5, and the remaining
  // twelve must not move the point.
  for (int i = 0; i < 20; ++i) {
    p = Vector2::MoveTowards(p, target, 0.7f);
    EXPECT_LE(Vector2::Distance(a, p), 5.0f + 1e-5f);
  }
  EXPECT_EQ(p, target);
}

TEST(MathVector2, Angles) {
  EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {-1, 0}), 180, 1e-4);
  // A negative zero in y still has to give +180. Functions such as atan2 tell the two zeros apart
  // and would answer -180.
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {-1, -0.0f}), 180, 1e-4);
  // With a zero vector there is no angle to measure; the result is 0 and not NaN.
  EXPECT_EQ(Vector2::Angle({0, 0}, {0, 1}), 0);
}

TEST(MathVector2, ConvertsExplicitlyToAndFromVector3) {
  Vector3 v3 = static_cast<Vector3>(Vector2{1, 2});
  // z is filled with 0 on the way up and dropped on the way down.
  EXPECT_EQ(v3, (Vector3{1, 2, 0}));
  Vector2 v2 = static_cast<Vector2>(Vector3{4, 5, 6});
  EXPECT_EQ(v2, (Vector2{4, 5}));
}

// ---------------------------------------------------------------------------------------------
// Vector3

TEST(MathVector3, ArithmeticAndConstants) {
  Vector3 a{1, 2, 3};
  Vector3 b{-2, 0.5f, 4};
  EXPECT_EQ(a + b, (Vector3{-1, 2.5f, 7}));
  EXPECT_EQ(a - b, (Vector3{3, 1.5f, -1}));
  EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
  EXPECT_EQ(a * 2, (Vector3{2, 4, 6}));
  EXPECT_EQ(0.5f * a, (Vector3{0.5f, 1, 1.5f}));
  EXPECT_EQ(a / 2, (Vector3{0.5f, 1, 1.5f}));
  Vector3 c = a;
  // Adding b and taking a away leaves b, and doubling and halving cancel out. The values are short
  // binary fractions, so nothing is rounded.
  c += b;
  c -= a;
  c *= 2;
  c /= 2;
  EXPECT_EQ(c, b);
  EXPECT_NE(a, b);
  EXPECT_EQ(Vector3{}, Vector3::Zero());
  EXPECT_EQ(Vector3::One(), (Vector3{1, 1, 1}));
  EXPECT_EQ(Vector3::Up(), (Vector3{0, 1, 0}));
  EXPECT_EQ(Vector3::Down(), (Vector3{0, -1, 0}));
  EXPECT_EQ(Vector3::Forward(), (Vector3{0, 0, 1}));
  EXPECT_EQ(Vector3::Back(), (Vector3{0, 0, -1}));
  EXPECT_EQ(Vector3::Right(), (Vector3{1, 0, 0}));
  EXPECT_EQ(Vector3::Left(), (Vector3{-1, 0, 0}));
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 3);
  // The designated initializer leaves x and z at their default of 0, and it needs Vector3 to
  // remain an aggregate: adding a constructor would break this line. The next line writes through
  // the index operator.
  Vector3 d{.y = 7};
  d[2] = 9;
  EXPECT_EQ(d, (Vector3{0, 7, 9}));
}

TEST(MathVector3, MagnitudeAndNormalize) {
  // 4 + 9 + 36 = 49, so the length is exactly 7.
  Vector3 v{2, 3, 6};
  EXPECT_FLOAT_EQ(v.Magnitude(), 7);
  EXPECT_FLOAT_EQ(v.SqrMagnitude(), 49);
  EXPECT_TRUE(Near(v.Normalized(), {2.0f / 7, 3.0f / 7, 6.0f / 7}, 1e-6f));
  EXPECT_NEAR(v.Normalized().Magnitude(), 1, 1e-6);
  EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
  // A vector this short counts as zero. Scaling it up to length 1 would turn rounding noise into a
  // direction.
  EXPECT_EQ((Vector3{1e-7f, 0, 0}).Normalized(), Vector3::Zero());
  Vector3 w = v;
  w.Normalize();
  EXPECT_EQ(w, v.Normalized());
  // Starts out as zero by default, so this covers the in-place form for the case without a
  // direction.
  Vector3 zero;
  zero.Normalize();
  EXPECT_EQ(zero, Vector3::Zero());
}

TEST(MathVector3, DotCrossInTheLeftHandedFrame) {
  // The component formula is the usual one: {0, 1, 0} × {0, 0, 1} = {1, 0, 0}. The three lines
  // follow one cycle; swapping the operands would flip the sign.
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  // 4 - 10 + 18 = 12.
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, -5, 6}), (Vector3{4, -10, 18}));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
  // Min and Max work per component, so the result can mix both inputs, as {1, 4, -4} does.
  EXPECT_EQ(Vector3::Min({1, 5, -3}, {2, 4, -4}), (Vector3{1, 4, -4}));
  EXPECT_EQ(Vector3::Max({1, 5, -3}, {2, 4, -4}), (Vector3{2, 5, -3}));
}

TEST(MathVector3, LerpProjectClampReflect) {
  Vector3 a{0, 0, 0};
  Vector3 b{2, 4, -6};
  EXPECT_EQ(Vector3::Lerp(a, b, -0.5f), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1, 2, -3}));
  // Without the clamp 1.5 times {2, 4, -6} goes past b, and a negative t goes back beyond a.
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{3, 6, -9}));
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, -1), (Vector3{-2, -4, 6}));

  // The axis has length 2 and must not scale the result: the part of {3, 4, 5} along y is 4.
  // ProjectOnPlane keeps the rest, {3, 0, 5}.
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
  // The length is 5, so a limit of 2.5 halves the vector. The next line has a limit above the
  // length and returns the input unchanged.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6), (Vector3{0, 3, 4}));
  // The component along the normal changes its sign, the one along the surface stays.
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
}

TEST(MathVector3, Angle) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  // The row with 1e-4f is about 0.0057 degrees. Its cosine rounds to 1 in float, so an acos of the
  // dot product would give 0 and miss the 1e-5 tolerance. The row scaled by 5 shows that length
  // has no influence.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right(), 90},
      {Vector3::Forward(), Vector3::Back(), 180},
      {Vector3::Forward(), Vector3::Forward() * 5, 0},
      {Vector3::Up(), {1, 1, 0}, 45},
      {{1, 0, 0}, {1, 1e-4f, 0}, float(std::atan(1e-4) * 180 / 3.14159265358979)},
      {Vector3::Zero(), Vector3::Up(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " → " + Str(c.to));
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-5);
  }
  // Seen about the up axis, a turn from forward to right counts as positive, one to the left as
  // negative.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-4);
}

TEST(MathVector3, MoveTowardsNeverOvershoots) {
  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // In the last two rows the target is 5 away, so 2.5 covers half of the way and -1 goes back by
  // the unit vector {0.6, 0.8}. Where current equals target, the distance is 0 and must not be
  // divided by.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 10}, 3, {0, 0, 3}},
      {{0, 0, 0}, {0, 0, 10}, 10, {0, 0, 10}},
      {{0, 0, 0}, {0, 0, 10}, 1000, {0, 0, 10}},
      {{1, 2, 3}, {1, 2, 3}, 1, {1, 2, 3}},
      {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {{0, 0, 0}, {3, 4, 0}, -1, {-0.6f, -0.8f, 0}},  // negative: moves away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.current) + " → " + Str(c.target) + " by " + std::to_string(c.maxDelta));
    EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected));
  }
  // Stepping repeatedly lands on the target exactly and stays there.
  Vector3 p{-1, 7, 2};
  Vector3 target{4, -3, 0.5f};
  float start = Vector3::Distance(p, target);
  // The distance is about 11.28, which takes 31 steps of 0.37; the other steps check that the
  // point rests on the target.
  for (int i = 0; i < 100; ++i) {
    Vector3 next = Vector3::MoveTowards(p, target, 0.37f);
    EXPECT_LE(Vector3::Distance(next, target), Vector3::Distance(p, target));
    EXPECT_LE(Vector3::Distance(p, next), 0.37f + 1e-5f);
    p = next;
  }
  EXPECT_EQ(p, target);
  EXPECT_GT(start, 0);
}

TEST(MathVector3, RotateTowardsCapsAngleAndMagnitude) {
  const float kQuarter = Mathf::kPi / 2;
  // maxRadians limits the turn and maxMagnitude the change of length; the two limits work
  // independently of each other.
  struct Case {
    const char* name;
    Vector3 current, target;
    float maxRadians, maxMagnitude;
    Vector3 expected;
  };
  const float s45 = std::sqrt(0.5f);
  // Lengths move towards the target's: from 2 to 10 by at most 3 gives 5, from 10 to 1 by at most
  // 4 gives 6. Opposite directions leave the plane of the turn open, and the row for it fixes the
  // turn about up. A zero vector has no direction, so there the step is a straight line. Turning
  // away from a target 90 degrees off can go 90 degrees further, and -10 radians stops there.
  const Case cases[] = {
      {"quarter turn in two steps",
       Vector3::Forward(),
       Vector3::Right(),
       kQuarter / 2,
       0,
       {s45, 0, s45}},
      {"within the step reaches the direction", Vector3::Forward(), Vector3::Right(), 10, 0,
       Vector3::Right()},
      {"length capped", Vector3::Forward(), Vector3::Right() * 5, 10, 1, {2, 0, 0}},
      {"length and angle capped", Vector3::Forward() * 2, Vector3::Right() * 10, kQuarter / 2, 3,
       Vector3{s45, 0, s45} * 5},
      {"shrinks towards a shorter target", Vector3::Forward() * 10, Vector3::Forward(), 1, 4,
       Vector3::Forward() * 6},
      {"opposite turns about up", Vector3::Forward(), Vector3::Back(), kQuarter, 0,
       Vector3::Right()},
      {"zero current moves in a line", Vector3::Zero(), {0, 0, 5}, 1, 2, {0, 0, 2}},
      {"zero target moves in a line", {0, 0, 5}, Vector3::Zero(), 1, 2, {0, 0, 3}},
      {"negative angle turns away", Vector3::Forward(), Vector3::Right(), -kQuarter, 0,
       Vector3::Left()},
      {"turning away stops at the opposite", Vector3::Forward(), Vector3::Right(), -10, 0,
       Vector3::Left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 result = Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude);
    EXPECT_TRUE(Near(result, c.expected));
    // Rows with a negative limit turn away by design, so an upper bound on the angle makes sense
    // for the others alone.
    if (c.maxRadians >= 0) {
      EXPECT_LE(Vector3::Angle(c.current, result) * Mathf::kDeg2Rad, c.maxRadians + 1e-5f);
    }
    EXPECT_LE(std::fabs(result.Magnitude() - c.current.Magnitude()), c.maxMagnitude + 1e-4f);
  }
  // Reaching the target within both steps returns it exactly.
  Vector3 target{0.3f, -2, 7};
  // The target comes back without rounding, which lets a caller test for arrival with ==. The loop
  // below ends the same way.
  EXPECT_EQ(Vector3::RotateTowards({0.3f, -1.9f, 7.1f}, target, 1, 1), target);
  // Repeated steps converge exactly.
  Vector3 v{-3, 1, -1};
  // The length needs 20 steps of 0.2 to go from about 3.32 to 7.29, and a half turn would need 32
  // steps of 0.1. The limit of 100 just keeps a failure from running on.
  for (int i = 0; i < 100 && v != target; ++i) v = Vector3::RotateTowards(v, target, 0.1f, 0.2f);
  EXPECT_EQ(v, target);
}

TEST(MathVector3, SmoothDampApproachesWithoutOvershoot) {
  Vector3 current{0, 0, 0};
  Vector3 target{10, 0, -5};
  Vector3 velocity;
  float lastDistance = Vector3::Distance(current, target);
  // SmoothDamp keeps its speed in velocity between calls, so the same variable goes into each
  // step, beginning at zero. 200 steps of 0.02 s are 4 s, more than 13 times the smoothing time of
  // 0.3 s.
  for (int i = 0; i < 200; ++i) {
    current = Vector3::SmoothDamp(current, target, velocity, 0.3f, 0.02f);
    float distance = Vector3::Distance(current, target);
    EXPECT_LE(distance, lastDistance + 1e-5f);
    // The motion starts at the origin, so the remaining way points along target until the point
    // has passed it; then the product turns negative.
    EXPECT_GE(Vector3::Dot(target - current, target), -1e-3f) << "overshot at step " << i;
    lastDistance = distance;
  }
  EXPECT_LT(lastDistance, 0.01f);
  // Speed cap.
  Vector3 p;
  Vector3 vel;
  // Uses a fresh vel, because speed left over from another motion would distort the step. The cap
  // of 2 per second allows 0.2 in 0.1 s, however far the target is.
  p = Vector3::SmoothDamp(p, {100, 0, 0}, vel, 1, 0.1f, 2);
  EXPECT_LE(p.Magnitude(), 2 * 0.1f + 1e-4f);
  // Zero time step: nothing moves.
  Vector3 still = Vector3::SmoothDamp({1, 2, 3}, {4, 5, 6}, vel, 1, 0);
  // A step of 0 leaves no time to derive a speed from, so the start has to come back unchanged.
  EXPECT_EQ(still, (Vector3{1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Quaternion

TEST(MathQuaternion, EulerConventions) {
  struct Case {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
  };
  // Rows with a single angle fix the signs: +90 about y takes forward to right, about x forward to
  // down, about z right to up. Rows with three angles fix the order, because another order would
  // send the vectors elsewhere.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
      {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
      {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
      {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
      {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
      {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
      {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
      // z first, then x, then y: Right → (z 90) Up → (x 90) Forward → (y 90) Right.
      {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
      // Forward → (z) Forward → (x 90) Down → (y 90) Down.
      {{90, 90, 90}, Vector3::Forward(), Vector3::Down()},
      // Up → (z 90) Left → (x 90) Left → (y 90) Forward.
      {{90, 90, 90}, Vector3::Up(), Vector3::Forward()},
      {{0, 45, 0}, Vector3::Forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Euler" + Str(c.euler) + " * " + Str(c.input));
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f));
  }
  EXPECT_EQ(Quaternion::Euler(0, 0, 0), Quaternion::Identity());
  EXPECT_EQ(Quaternion{}, Quaternion::Identity());
  // Composition order: q = qy * qx * qz.
  Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) *
                        Quaternion::AngleAxis(20, Vector3::Right()) *
                        Quaternion::AngleAxis(10, Vector3::Forward());
  // The arguments are x, y, z, here 20, 30, 10, while the product is written y, x, z, with the
  // rightmost factor acting first.
  EXPECT_TRUE(Near(Quaternion::Euler(20, 30, 10), composed, 1e-6f));
  // Quarter and half turns come out clean.
  Quaternion half = Quaternion::AngleAxis(180, Vector3::Up());
  // In float, the cosine of a rounded 90 degrees is about 4e-8 off zero. Exact 0 and 1 are
  // expected here, so a bare cosine would not pass.
  EXPECT_EQ(half.w, 0);
  EXPECT_EQ(half.y, 1);
}

TEST(MathQuaternion, EulerRoundTrips) {
  const Vector3 cases[] = {
      {0, 0, 0},
      {10, 20, 30},
      {-10, -20, -30},
      {45, 0, 0},
      {0, 45, 0},
      {0, 0, 45},
      {89, 10, 20},
      {-89, 10, 20},
      {89.9f, 200, 300},
      {120, 30, 60},
      {180, 0, 0},
      {0, 180, 0},
      {0, 0, 180},
      {359, 359, 359},
      {720, -450, 30},
      {30, 300, 330},
      {0.001f, 0, 0},
      {1e-3f, 1e-3f, 1e-3f},
      // The poles, where y and z turn about the same axis.
      {90, 0, 0},
      {90, 30, 0},
      {90, 0, 30},
      {90, 45, 45},
      {90, 200, 100},
      {-90, 0, 0},
      {-90, 30, 0},
      {-90, 0, 30},
      {270, 15, 25},
      {-90, 300, 10},
      {89.9999f, 20, 10},
  };
  // Several triples describe one rotation, so the angles read back may differ from those written.
  // What must survive is the rotation, and it is compared after building it anew.
  for (const Vector3& e : cases) {
    SCOPED_TRACE("Euler" + Str(e));
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.EulerAngles();
    // The range is half open: an angle that rounds up to 360 has to be given as 0.
    for (float component : {back.x, back.y, back.z}) {
      EXPECT_GE(component, 0);
      EXPECT_LT(component, 360);
    }
    EXPECT_TRUE(Near(Quaternion::Euler(back), q, 2e-5f)) << "EulerAngles " << back;
    // Vectors land in the same place.
    for (Vector3 v : {Vector3::Forward(), Vector3::Up(), Vector3::Right()}) {
      // Applies both rotations to the axes, a check that does not depend on how Near treats the
      // sign of a quaternion.
      EXPECT_TRUE(Near(Quaternion::Euler(back) * v, q * v, 5e-5f));
    }
  }
}

TEST(MathQuaternion, EulerAnglesReadBackAsWritten) {
  // Angles in the canonical range (x in [0, 90) or (270, 360), y and z in [0, 360)) read back as
  // written; at the poles z folds into y.
  struct Case {
    Vector3 written, read;
  };
  // Negative angles come back with 360 added, so -10 reads 350. At the +x pole 30 - 10 gives y =
  // 20, at the -x pole 30 + 10 gives y = 40, each with z = 0. An x of 120 reads 180 - 120 = 60,
  // with y and z half a turn on.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
      {{0, 90, 0}, {0, 90, 0}},         {{0, 270, 0}, {0, 270, 0}},
      {{45, 135, 225}, {45, 135, 225}}, {{300, 10, 5}, {300, 10, 5}},
      {{90, 30, 0}, {90, 30, 0}},       {{90, 30, 10}, {90, 20, 0}},    // +x pole: y - z
      {{-90, 30, 0}, {270, 30, 0}},     {{-90, 30, 10}, {270, 40, 0}},  // -x pole: y + z
      {{120, 0, 0}, {60, 180, 180}},  // x beyond 90 reads back as the equivalent triple
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Euler" + Str(c.written));
    Vector3 read = Quaternion::Euler(c.written).EulerAngles();
    // Compared round the circle, so that 359.9999 passes for an expected 0.
    EXPECT_LT(WrapDiff(read.x, c.read.x), 1e-3f) << read;
    EXPECT_LT(WrapDiff(read.y, c.read.y), 1e-3f) << read;
    EXPECT_LT(WrapDiff(read.z, c.read.z), 1e-3f) << read;
  }
}

TEST(MathQuaternion, AngleAxis) {
  EXPECT_TRUE(
      Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right(), 1e-6f));
  // The axis is normalised on the way in; a length of 5 gives the same turn as a unit axis.
  EXPECT_TRUE(
      Near(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right(), 1e-6f));
  // A zero axis names no turn, so the result is the identity and not NaN.
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
  // The half angle is 180 degrees with a cosine of -1, so the result may be the negated identity.
  // Near accepts that as the same rotation.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(360, Vector3::Up()), Quaternion::Identity(), 1e-7f));
  float degrees = 0;
  Vector3 axis;
  Quaternion::AngleAxis(70, Vector3{1, 2, 3}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70, 1e-4);
  EXPECT_TRUE(Near(axis, Vector3{1, 2, 3}.Normalized(), 1e-6f));
  // The identity has no axis of its own. The angle has to be 0 and the axis still a vector of
  // length 1, so it can be used without a special case.
  Quaternion::Identity().ToAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0);
  EXPECT_NEAR(axis.Magnitude(), 1, 1e-6);
}

TEST(MathQuaternion, LookRotationPointsForwardAtTheDirection) {
  struct Case {
    Vector3 forward, up;
    Quaternion expected;
  };
  // Forward need not have length 1, as {0, 0, 3} shows; with right as up it is a pure roll of -90
  // about z. Where up is parallel to forward it gives no hint, and a zero forward yields the
  // identity.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
      {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0, 90, 0)},
      {Vector3::Back(), Vector3::Up(), Quaternion::Euler(0, 180, 0)},
      {Vector3::Left(), Vector3::Up(), Quaternion::Euler(0, -90, 0)},
      {Vector3::Down(), Vector3::Forward(), Quaternion::Euler(90, 0, 0)},
      {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90, 0, 0)},  // up parallel: shortest turn
      {Vector3::Up(), Vector3::Up(), Quaternion::Euler(-90, 0, 0)},
      {{0, 0, 3}, Vector3::Right(), Quaternion::Euler(0, 0, -90)},
      {{1, 0, 1}, Vector3::Up(), Quaternion::Euler(0, 45, 0)},
      {{0, -1, 1}, Vector3::Up(), Quaternion::Euler(45, 0, 0)},
      {Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("LookRotation" + Str(c.forward) + " up " + Str(c.up));
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q, c.expected, 1e-6f));
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1, 1e-6);
    // The zero row has no direction to compare with.
    if (c.forward != Vector3::Zero()) {
      EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized(), 1e-6f));
    }
  }
  // Arbitrary directions: forward matches, up stays in the plane of forward and the hint.
  const Vector3 directions[] = {{1, 2, 3}, {-4, 0.5f, 2}, {0.1f, -7, 0.3f}, {-1, -1, -1}};
  for (const Vector3& d : directions) {
    SCOPED_TRACE(Str(d));
    // No up is passed, so the default applies; the checks below require it to behave like the
    // world's up.
    Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized(), 1e-6f));
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0, 1e-6);  // no roll
    EXPECT_GT((q * Vector3::Up()).y, 0);
  }
}

TEST(MathQuaternion, FromToRotation) {
  struct Case {
    Vector3 from, to;
  };
  // The opposite pairs have a cross product of zero, so no axis follows from it, and {-1, 1e-6f,
  // 0} comes close to that. The last row is parallel with different lengths and must give no turn.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right()},
      {Vector3::Up(), {1, 1, 1}},
      {{1, 2, 3}, {-3, 2, 1}},
      {Vector3::Forward(), Vector3::Back()},
      {Vector3::Up(), Vector3::Down()},
      {{1, 0, 0}, {-1, 1e-6f, 0}},
      {{2, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.from) + " → " + Str(c.to));
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f));
    // The turn is as large as the angle between the vectors, so the rotation is the shortest one
    // and adds no twist about the target.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3);
  }
  // Turning round a horizontal direction turns about the vertical.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()),
                   Quaternion::AngleAxis(180, Vector3::Up()), 1e-6f));
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(MathQuaternion, InverseAngleDotNormalize) {
  Quaternion q = Quaternion::Euler(10, 70, -40);
  EXPECT_TRUE(Near(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-6f));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-4);
  // From 350 to 10 degrees is 20 across zero, not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20,
              1e-3);
  EXPECT_NEAR(Quaternion::Angle(q, q), 0, 1e-3);
  // Negating the four components leaves the rotation as it is, so the angle between them is 0 and
  // not 360.
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0, 1e-3);
  EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-6);
  Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
  EXPECT_TRUE(Near(scaled.Normalized(), q, 1e-6f));
  // Without a length to divide by, the fallback is the identity, which is a valid rotation where
  // zero would not be.
  EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::Identity());
  // Composition applies the right-hand rotation first.
  Quaternion a = Quaternion::Euler(0, 90, 0);
  Quaternion b = Quaternion::Euler(90, 0, 0);
  Vector3 v{0.2f, 0.5f, 0.9f};
  EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-6f));
  EXPECT_TRUE(ApproxEqual(q, Quaternion{-q.x, -q.y, -q.z, -q.w}));
}

TEST(MathQuaternion, SlerpAndLerpEndpointsAndShortWay) {
  struct Case {
    Quaternion a, b;
  };
  // The third row crosses zero: from 10 to 350 degrees the short way is 20.
  const Case cases[] = {
      {Quaternion::Identity(), Quaternion::Euler(0, 90, 0)},
      {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 170, 5)},
      {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)},
      // b written as -b: the same rotation, so the path must still be short.
      {Quaternion::Euler(0, 10, 0),
       [] {
         Quaternion q = Quaternion::Euler(0, 50, 0);
         return Quaternion{-q.x, -q.y, -q.z, -q.w};
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.a) + " → " + Str(c.b));
    float total = Quaternion::Angle(c.a, c.b);
    // Taking both addresses into one list needs two static functions that have the same signature
    // and no overloads.
    for (auto interpolate : {&Quaternion::Slerp, &Quaternion::Lerp}) {
      // t is limited to 0..1, and the ends have to be returned as they were passed in, without
      // rounding.
      EXPECT_EQ(interpolate(c.a, c.b, 0), c.a);
      EXPECT_EQ(interpolate(c.a, c.b, 1), c.b);
      EXPECT_EQ(interpolate(c.a, c.b, -3), c.a);
      EXPECT_EQ(interpolate(c.a, c.b, 7), c.b);
      for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        Quaternion m = interpolate(c.a, c.b, t);
        // A straight mix of two different unit quaternions is shorter than 1, so Lerp has to
        // normalise its result.
        EXPECT_NEAR(Quaternion::Dot(m, m), 1, 1e-5);
        // On the short arc: the two parts add up to the whole.
        EXPECT_NEAR(Quaternion::Angle(c.a, m) + Quaternion::Angle(m, c.b), total, 2e-3);
      }
    }
    // Slerp turns at an even speed, so a quarter of 90 degrees is 22.5. Lerp does not keep that
    // pace, which is why it is left out here.
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
      EXPECT_NEAR(Quaternion::Angle(c.a, Quaternion::Slerp(c.a, c.b, t)), t * total, 2e-3);
    }
  }
  // 350 → 10 degrees about y goes through 0, not 180.
  Quaternion mid =
      Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
  EXPECT_TRUE(Near(mid, Quaternion::Identity(), 1e-5f));
  Quaternion nmid =
      Quaternion::Lerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
  // Half way the two methods agree by symmetry, so Lerp has to meet the same value.
  EXPECT_TRUE(Near(nmid, Quaternion::Identity(), 1e-5f));
  // Beyond 1 the turn goes on at the same rate: twice 20 degrees is 40.
  EXPECT_TRUE(
      Near(Quaternion::SlerpUnclamped(Quaternion::Identity(), Quaternion::Euler(0, 20, 0), 2),
           Quaternion::Euler(0, 40, 0), 1e-5f));
}

TEST(MathQuaternion, RotateTowardsCapsDegreesAndReachesTarget) {
  struct Case {
    const char* name;
    Quaternion from, to;
    float maxDegrees;
    Quaternion expected;
  };
  // From 350 to 40 the short way is 50 degrees, and 20 of them end at 10. Turning away from 90,
  // starting at 10, leads to 0 after 10 degrees. It can go on for 100 degrees until it stands
  // opposite the target at 270, where -500 stops.
  const Case cases[] = {
      {"capped", Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30,
       Quaternion::Euler(0, 30, 0)},
      {"capped the short way", Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 40, 0), 20,
       Quaternion::Euler(0, 10, 0)},
      {"within the step", Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 90,
       Quaternion::Euler(0, 90, 0)},
      {"far within the step", Quaternion::Euler(5, 5, 5), Quaternion::Euler(10, 20, 30), 180,
       Quaternion::Euler(10, 20, 30)},
      {"zero step", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 90, 0), 0,
       Quaternion::Euler(0, 10, 0)},
      {"negative turns away", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 90, 0), -10,
       Quaternion::Identity()},
      {"negative stops at the opposite", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 90, 0),
       -500, Quaternion::Euler(0, 270, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quaternion r = Quaternion::RotateTowards(c.from, c.to, c.maxDegrees);
    EXPECT_TRUE(Near(r, c.expected, 1e-5f));
    // A negative limit has no upper bound to test, because those rows turn away from the target.
    if (c.maxDegrees >= 0) {
      EXPECT_LE(Quaternion::Angle(c.from, r), c.maxDegrees + 1e-3f);
    }
  }
  // Within the step the result is the target exactly (bit for bit).
  Quaternion to = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Euler(12, 21, 29), to, 5), to);
  // A step of 0 with no way left is still an arrival, not a division by a zero angle.
  EXPECT_EQ(Quaternion::RotateTowards(to, to, 0), to);
  // Stepping converges exactly.
  Quaternion q = Quaternion::Euler(-70, 200, 45);
  int steps = 0;
  // Two rotations are at most 180 degrees apart, so 26 steps of 7 suffice. The count ends the loop
  // should the exact match fail to come.
  while (q != to && steps < 100) {
    Quaternion next = Quaternion::RotateTowards(q, to, 7);
    EXPECT_LE(Quaternion::Angle(q, next), 7 + 1e-3f);
    q = next;
    ++steps;
  }
  EXPECT_EQ(q, to);
  EXPECT_LT(steps, 100);
}

// ---------------------------------------------------------------------------------------------
// Mathf

TEST(MathMathf, RoundToIntTiesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2. Values beyond int stop at its
  // limits and NaN gives 0, since a plain cast of either is undefined. 8388609 and 0.49999997
  // catch an implementation that adds 0.5 and takes the floor: in float both sums round up, giving
  // 8388610 and 1.
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {3.5f, 4},
      {-0.5f, 0},
      {-1.5f, -2},
      {-2.5f, -2},
      {2.4999f, 2},
      {2.5001f, 3},
      {-2.6f, -3},
      {0, 0},
      {7, 7},
      {1e10f, std::numeric_limits<int>::max()},
      {-1e10f, std::numeric_limits<int>::min()},
      {std::nanf(""), 0},
      {8388609.0f, 8388609},
      {0.49999997f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
  }
  EXPECT_EQ(Mathf::Round(2.5f), 2);
  EXPECT_EQ(Mathf::Round(-3.5f), -4);
  // Floor goes down and not towards zero, so -0.5 gives -1; Ceil goes up, so -1.9 gives -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
  EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
  EXPECT_EQ(Mathf::CeilToInt(-1.9f), -1);
}

TEST(MathMathf, ClampLerpInverseLerp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0);
  EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
  EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);  // mixed arguments take the float version
  // Three int arguments take the int version, so the result fits an int without a conversion.
  int i = Mathf::Clamp(7, 0, 5);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(Mathf::Clamp(-7, 0, 5), 0);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0);
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2);
  // 0.1 + (0.7 - 0.1) need not be 0.7 in float, so the upper end has to be hit exactly by other
  // means.
  EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1), 0.7f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 5), 1);
  // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  // An empty range would divide by zero; the answer is 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
  EXPECT_EQ(Mathf::Max(0.5f, 0), 0.5f);
  EXPECT_EQ(Mathf::Min(3, 4), 3);
  EXPECT_EQ(Mathf::Max(3, 4), 4);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Abs(-3.5f), 3.5f);
  // Zero counts as positive, so the result is 1 or -1 and can be used as a factor.
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(2), 1);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1);
}

TEST(MathMathf, MoveTowardsNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // {10, 0, 4, 6} goes downwards, and the limit of -1 moves away from the target, from 0 to -1.
  const Case cases[] = {
      {0, 10, 3, 3}, {0, 10, 10, 10}, {0, 10, 30, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}, {0, 10, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " → " << c.target << " by " << c.maxDelta;
  }
  float v = 0.3f;
  // 2.6 divided by 0.11 is about 23.6, so step 24 arrives and the others must hold the exact
  // value.
  for (int k = 0; k < 50; ++k) v = Mathf::MoveTowards(v, 2.9f, 0.11f);
  EXPECT_EQ(v, 2.9f);
}

TEST(MathMathf, Angles) {
  struct Delta {
    float current, target, expected;
  };
  // Results lie above -180 and go up to 180, so a half turn in either direction reads +180. Full
  // turns drop out: 720 to 30 is 30.
  const Delta deltas[] = {
      {0, 90, 90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
      {0, -180, 180}, {720, 30, 30}, {-30, 30, 60},  {90, 90, 0},
  };
  for (const Delta& d : deltas) {
    EXPECT_NEAR(Mathf::DeltaAngle(d.current, d.target), d.expected, 1e-4)
        << d.current << " → " << d.target;
  }
  // The result is not wrapped back into one turn: 350 plus half of 20 is 360, and 10 minus half of
  // 20 is 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4);
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2), 90, 1e-4);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4);
  // 20 degrees remain and 30 are allowed, so the target is returned as given, 10 and not 370.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathMathf, RepeatPingPongApproximately) {
  EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4);
  // Negative input wraps upwards, -10 + 360 = 350, whereas std::fmod would keep the sign.
  EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4);
  EXPECT_EQ(Mathf::Repeat(360, 360), 0);
  // -1e-8 + 360 rounds to 360 in float, which lies outside the half-open range, so this case needs
  // care of its own.
  EXPECT_LT(Mathf::Repeat(-1e-8f, 360), 360);
  EXPECT_NEAR(Mathf::Repeat(5.5f, 2), 1.5f, 1e-6);
  // The value runs up to 2 and back down: 3 is one past the top and gives 1, and 5 is one into the
  // next round of length 4, again 1.
  EXPECT_NEAR(Mathf::PingPong(3, 2), 1, 1e-6);
  EXPECT_NEAR(Mathf::PingPong(1.5f, 2), 1.5f, 1e-6);
  EXPECT_NEAR(Mathf::PingPong(5, 2), 1, 1e-6);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0, 0));
  EXPECT_GT(Mathf::kEpsilon, 0);
  EXPECT_NEAR(Mathf::kDeg2Rad * 180, Mathf::kPi, 1e-6);
  EXPECT_NEAR(Mathf::kRad2Deg * Mathf::kPi, 180, 1e-4);
  EXPECT_TRUE(std::isinf(Mathf::kInfinity));
}

TEST(MathMathf, SmoothDampApproachesWithoutOvershoot) {
  float x = 0;
  float velocity = 0;
  // 200 steps of 0.02 s are 4 s, or 16 smoothing times. Each value must lie between the last one
  // and the target, so the approach neither turns back nor overshoots.
  for (int i = 0; i < 200; ++i) {
    float next = Mathf::SmoothDamp(x, 10, velocity, 0.25f, 0.02f);
    EXPECT_GE(next, x);
    EXPECT_LE(next, 10);
    x = next;
  }
  EXPECT_NEAR(x, 10, 1e-2);
  // Clears the speed left by the loop, which belongs to another motion. The cap of 3 per second
  // then allows 0.3 in 0.1 s.
  velocity = 0;
  EXPECT_LE(Mathf::SmoothDamp(0, 100, velocity, 1, 0.1f, 3), 0.3f + 1e-5f);
  EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 1, 0), 1);
  float angleVelocity = 0;
  float a = Mathf::SmoothDampAngle(350, 10, angleVelocity, 0.1f, 0.02f);
  // The way from 350 to 10 leads up through 360, so the first step has to increase the angle.
  EXPECT_GT(a, 350);
  // 3t² - 2t³ at 0.5 is 0.75 - 0.25 = 0.5, half of the range. Beyond 1, t is limited, so the next
  // line gives the end.
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

// ---------------------------------------------------------------------------------------------
// Color

TEST(MathColor, ConstructorsNamedColoursLerp) {
  // A default colour is opaque white, not black or clear.
  Color white;
  EXPECT_EQ(white, Color::White());
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(Color::Black(), Color(0, 0, 0, 1));
  EXPECT_EQ(Color::Red(), Color(1, 0, 0));
  EXPECT_EQ(Color::Green(), Color(0, 1, 0));
  EXPECT_EQ(Color::Blue(), Color(0, 0, 1));
  EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
  EXPECT_EQ(Color::Gray(), Color(0.5f, 0.5f, 0.5f));
  // Yellow is not the plain {1, 1, 0}: green is a little lower and blue slightly above 0.
  EXPECT_NEAR(Color::Yellow().g, 0.92f, 0.002f);
  EXPECT_NEAR(Color::Yellow().b, 0.016f, 0.001f);
  // Bytes are divided by 255, so 51 gives 0.2. Alpha may be left out and is then opaque.
  EXPECT_EQ(Color::FromBytes(255, 0, 51), Color(1, 0, 0.2f, 1));
  EXPECT_EQ(Color::FromBytes(0, 0, 0, 0), Color::Clear());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::Red(), 3), Color::Red());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::Red(), -1), Color::Black());
  EXPECT_NE(Color::Red(), Color::Blue());
  // The product is taken per component, alpha included: 1 times 0.5 for red, 1 times 1 for alpha.
  EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5f, 0, 0, 1));
  EXPECT_EQ(Color::Red().WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
}

}  // namespace
}  // namespace romp
