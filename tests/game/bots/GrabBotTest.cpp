#include <gtest/gtest.h>

#include "game/bots/GrabBot.h"

namespace romp::game {
namespace {

GrabBot::View Roofed(float target, float room = 1.2f) {
  GrabBot::View v;
  v.ceilingAtAim = true;
  v.target = target;
  v.room = room;
  return v;
}

// When the bot presses: a ceiling above the aimed spot and the swing sinking below its
// height, or standing; with no ceiling only when about to fall into the depth.
TEST(GrabBot, PressesWhenARoofIsAboveTheAimAndTheSwingSinksBelowItsHeight) {
  GrabBot::View standing = Roofed(1.5f);
  standing.standing = true;
  GrabBot::View open = Roofed(1.5f);
  open.ceilingAtAim = false;
  const struct {
    const char* what;
    GrabBot::View view;
    Vector3 position, velocity;
    bool press;
  } cases[] = {
      {"sinking below its height", Roofed(1.5f), {0, 1.2f, 0}, {0, -2, 8}, true},
      {"rising above it", Roofed(1.5f), {0, 2.2f, 0}, {0, 1, 8}, false},
      {"at the top of a hop above it", Roofed(1.5f), {0, 2.4f, 0}, {0, 0, 8}, false},
      {"standing on the pad", standing, {0, 0, 0}, {0, 0, 0}, true},
      {"no roof over the aim", open, {0, 0.5f, 0}, {0, -3, 8}, false},
      {"no roof, about to fall into the depth", open, {0, -3, 0}, {0, -3, 8}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GrabBot::ShouldPress(c.view, c.position, c.velocity), c.press) << c.what;
}

// When it keeps holding: behind the anchor until high enough; past it only to slow down.
TEST(GrabBot, HoldsBehindTheAnchorAndPastItOnlyToSlowDown) {
  const Vector3 anchor{0, 6, 10};
  const struct {
    const char* what;
    Vector3 position, velocity;
    bool hold;
  } cases[] = {
      {"behind the anchor, low", {0, 1.2f, 8}, {0, 4, 8}, true},
      {"behind the anchor, high enough", {0, 2.2f, 8}, {0, 4, 8}, false},
      {"past the anchor at speed", {0, 1.2f, 10.5f}, {0, 4, 6}, false},
      {"past the anchor too fast", {0, 1.2f, 10.5f}, {0, 4, 12}, true},
      {"under the roof", {0, GrabBot::kHighest + 0.1f, 8}, {0, 4, 3}, false},
      {"slow: a wider swing", {0, 1.8f, 8}, {0, 4, 2}, true},
      {"at speed, the same height lets go", {0, 1.8f, 8}, {0, 4, 8}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GrabBot::ShouldHold(Roofed(1.5f), c.position, c.velocity, anchor), c.hold) << c.what;
}

}  // namespace
}  // namespace romp::game
