#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/duels/DuelRules.h"

namespace romp::net {
class Value;
}

namespace romp::game {

// The press duel's rules apart from the scene: the host's strike patterns, the presses'
// speed-up and what event 135 may say.
namespace PressPatterns {

inline constexpr int kPatternCount = 7;
inline constexpr int kMaxPresses = 10;  // an index travels as one digit
inline constexpr int kMaxTogether = 4;  // presses in one event
inline constexpr float kMinSpeed = 1;
inline constexpr float kMaxSpeed = 2;
inline constexpr float kSecondsToFullSpeed = 60;
inline constexpr float kStepSeconds = 1;  // between the strikes of a sequence

// One strike of a pattern: `at` seconds after the pattern starts, the presses of `presses`
// (one digit each) come down together.
struct Strike {
  float at = 0;
  std::string presses;
};
struct Pattern {
  float waitLow = 0, waitHigh = 0;  // the pause before the next pattern, at speed 1
  std::vector<Strike> strikes;
};

// Pattern `pattern` (0 to 6) over `pressCount` presses. Presses of one pattern are all
// different (as many as there are); the single-press pattern redraws once when it hits
// `rLast1` and stores its press there.
Pattern Plan(int pattern, const DuelRules::DrawBelow& draw, int pressCount, int& rLast1);
// The presses' speed after `dt` more seconds of play: up by 1 a minute, within 1..2.
float SpeedAfter(float speed, float dt);

struct StrikeMessage {
  std::vector<int> presses;
  float speed = kMinSpeed;
};
// Event 135's payload [digits, speed]: one to four digits, each below `pressCount`, and a
// finite speed (kept within 1..2); none otherwise.
std::optional<StrikeMessage> ReadStrike(const net::Value& payload, int pressCount);

}  // namespace PressPatterns

}  // namespace romp::game
