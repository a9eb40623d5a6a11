/*
 * Builds the strike plan of a chosen pattern, works out the presses' speed and checks strike
 * messages, holding no state of its own. Plan takes its randomness from the caller's draw function
 * and remembers the last single press in rLast1, so the caller must keep that between calls.
 * Strikes name presses as text digits, which ReadStrike turns back into indices, refusing the
 * whole message if one part is wrong.
 */
#include "game/duels/press/PressPatterns.h"

#include <algorithm>
#include <cmath>

#include "net/Value.h"

namespace romp::game::PressPatterns {

namespace {

// Draws presses that are not in `used` yet, so a pattern never repeats one (and never loops
// when there are fewer presses than it wants).
int DrawUnused(const DuelRules::DrawBelow& draw, int pressCount, std::vector<int>& used) {
  std::vector<int> free;
  for (int p = 0; p < pressCount; ++p)
    if (std::find(used.begin(), used.end(), p) == used.end()) free.push_back(p);
  if (free.empty()) return -1;
  // The draw picks among the free presses, not all of them: with presses 0 to 3 and 1 used, a draw
  // of 1 gives press 2. The clamp keeps an out-of-range draw inside the list.
  const int pick =
      std::clamp(draw(static_cast<int>(free.size())), 0, static_cast<int>(free.size()) - 1);
  used.push_back(free[static_cast<size_t>(pick)]);
  return used.back();
}

// One character holds the index, so it must be 0 to 9; Plan caps pressCount for this.
std::string Digit(int press) { return std::string(1, static_cast<char>('0' + press)); }

struct Shape {
  float low;
  int presses;
  bool together;
};
// Each pattern's pause (from low to low + 0.5 s) and its presses.
constexpr Shape kShapes[kPatternCount] = {{4.5f, 1, false}, {5.5f, 2, false}, {6.5f, 3, false},
                                          {7.5f, 4, false}, {4.5f, 2, true},  {4.5f, 3, true},
                                          {4.5f, 4, true}};

}  // namespace

Pattern Plan(int pattern, const DuelRules::DrawBelow& draw, int pressCount, int& rLast1) {
  const Shape& shape = kShapes[std::clamp(pattern, 0, kPatternCount - 1)];
  Pattern plan{shape.low, shape.low + 0.5f, {}};
  pressCount = std::clamp(pressCount, 0, kMaxPresses);
  if (pressCount == 0) return plan;
  if (pattern == 0) {
    int p = std::clamp(draw(pressCount), 0, pressCount - 1);
    // One redraw makes a repeat rarer but can still give the same press.
    if (p == rLast1) p = std::clamp(draw(pressCount), 0, pressCount - 1);
    rLast1 = p;
    plan.strikes.push_back({0, Digit(p)});
    return plan;
  }
  std::vector<int> used;
  Strike together{0, ""};
  for (int i = 0; i < shape.presses; ++i) {
    const int p = DrawUnused(draw, pressCount, used);
    if (p < 0) break;
    if (shape.together)
      together.presses += Digit(p);
    else
      plan.strikes.push_back({kStepSeconds * static_cast<float>(i), Digit(p)});
  }
  if (shape.together) plan.strikes.push_back(together);
  return plan;
}

// Thirty seconds from speed 1 give 1 + 30 / 60 = 1.5.
float SpeedAfter(float speed, float dt) {
  return std::clamp(speed + dt / kSecondsToFullSpeed, kMinSpeed, kMaxSpeed);
}

std::optional<StrikeMessage> ReadStrike(const net::Value& payload, int pressCount) {
  const net::Value* digits = payload.At(0);
  const net::Value* speed = payload.At(1);
  if (payload.AsArray().size() != 2 || !digits || !speed) return std::nullopt;
  const std::string* text = digits->Get<std::string>();
  if (!text || text->empty() || text->size() > static_cast<size_t>(kMaxTogether))
    return std::nullopt;
  StrikeMessage message;
  for (char c : *text) {
    const int press = c - '0';
    if (c < '0' || c > '9' || press >= pressCount) return std::nullopt;
    message.presses.push_back(press);
  }
  const float* f = speed->Get<float>();
  const int32_t* i = speed->Get<int32_t>();
  if (!f && !i) return std::nullopt;
  const float value = f ? *f : static_cast<float>(*i);
  // The clamp below lets NaN through, as its comparisons are false, so it must be stopped here.
  if (!std::isfinite(value)) return std::nullopt;
  message.speed = std::clamp(value, kMinSpeed, kMaxSpeed);
  return message;
}

}  // namespace romp::game::PressPatterns
