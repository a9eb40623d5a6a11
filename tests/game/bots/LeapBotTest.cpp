#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/bots/LeapBot.h"
#include "game/core/Tags.h"
#include "game/levels/rebound/ReboundTestSupport.h"

namespace romp::game {
namespace {

using test_leap::Climb;

constexpr float kNever = std::numeric_limits<float>::infinity();

// Plans: tap now, or after 0.15, 0.3 or 0.45 s; each with the time its arc meets danger.
TEST(LeapBot, TapsWhenTappingNowIsClearNearTheTopOrTheOnlyClearPlan) {
  struct Case {
    const char* what;
    float vy;
    std::vector<float> danger;
    bool taps;
  };
  const std::vector<Case> cases = {
      {"top of the hop, all clear", 0.2f, {kNever, kNever, kNever, kNever}, true},
      {"falling, all clear", -4, {kNever, kNever, kNever, kNever}, true},
      {"still rising well, all clear", 6, {kNever, kNever, kNever, kNever}, false},
      {"rising, only now is clear", 6, {kNever, 0.5f, 0.4f, 0.3f}, true},
      {"a trap on the tap now, a later tap clear: wait", -1, {0.4f, kNever, 0.5f, 0.5f}, false},
      {"nothing clear, now meets it last", -1, {0.9f, 0.6f, 0.3f, 0.3f}, true},
      {"nothing clear, a later tap meets it last", -1, {0.3f, 0.6f, 0.9f, 0.3f}, false},
      {"no plans", -1, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LeapBot::ShouldTap(c.vy, c.danger, 0.5f), c.taps) << c.what;
}

// The look follows the real push: up and toward the faced wall, the fall stopped first.
TEST(LeapBot, ExpectsWhatATapDoes) {
  Climb climb;
  climb.climber->pravo = false;
  const Vector3 falling = LeapBot::VelocityAfterTap(*climb.pers, {0, -5, 3});
  EXPECT_NEAR(falling.y, 12, 1e-3f);
  EXPECT_NEAR(falling.z, -6, 1e-3f);
  const Vector3 rising = LeapBot::VelocityAfterTap(*climb.pers, {0, 2, -1});
  EXPECT_NEAR(rising.y, 14, 1e-3f);
  EXPECT_NEAR(rising.z, -7, 1e-3f);
}

// It sees a trap on the arc a tap would take, through the wall turn, and nothing else.
TEST(LeapBot, SeesATrapOnThePathAheadWithRaysFromTheCharacter) {
  struct Case {
    const char* what;
    const char* tag;
    Vector3 at;   // the piece, relative to the climber's feet
    float tapAt;  // the plan: tap after this many seconds, never when negative
    bool danger;
  };
  const std::vector<Case> cases = {
      {"trap up ahead on the arc", Tags::kTrap, {0, 2.5f, 2}, 0, true},
      {"trap behind, off the arc", Tags::kTrap, {0, 2.5f, -2}, 0, false},
      {"gate on the arc", Tags::kScore, {0, 2.5f, 2}, 0, false},
      {"trap past a wall, where the turn sends it", Tags::kTrap, {0, 3.2f, 0.4f}, 0, true},
      {"trap below, never tapping falls on it", Tags::kTrap, {0, -2, 0}, -1, true},
      {"trap below, tapping now leaves it", Tags::kTrap, {0, -2, 0}, 0, false},
      {"trap below, tapping too late", Tags::kTrap, {0, -2, 0}, 0.45f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Climb climb;
    climb.climber->pravo = true;
    climb.body->SetIsKinematic(true);
    const Vector3 feet{-1.5f, 20, 0};
    climb.Place(feet, {});
    if (std::string(c.what).find("wall") != std::string::npos)
      climb.Box("Wall", feet + Vector3{0, 2, 2}, {3, 6, 0.4f}, Tags::kWall, true);
    climb.Box("Piece", feet + c.at, {3, 0.6f, 0.6f}, c.tag, true);
    const float t = LeapBot::TimeToDanger(climb.app, *climb.pers, {}, c.tapAt);
    EXPECT_EQ(std::isfinite(t), c.danger) << t;
  }
}

// Where a tap while rising sends the climber: across the wall's trigger, turned, and up into
// the trap on that wall of the real segment.
TEST(LeapBot, SeesTheTrapATapWhileRisingWouldCarryItInto) {
  Climb climb;
  ASSERT_NE(climb.app.Instantiate("ReboundSegment1C", {-1.5f, -1, 0}), nullptr);
  climb.body->SetIsKinematic(true);
  climb.Place({-1.5f, 2.52f, 1.36f}, {});
  climb.climber->pravo = true;
  climb.climber->otschet = -1;
  climb.Frame();
  EXPECT_TRUE(std::isfinite(LeapBot::TimeToDanger(climb.app, *climb.pers, {0, 6.4f, 6}, 0)));
  EXPECT_TRUE(std::isinf(LeapBot::TimeToDanger(climb.app, *climb.pers, {0, 6.4f, 6}, -1)))
      << "left alone it turns below the trap";
}

}  // namespace
}  // namespace romp::game
