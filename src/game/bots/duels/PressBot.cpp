/*
 * Keeps the runner out from under the presses by turning them into forbidden stretches of x. Frame
 * rebuilds those stretches and the floor's limits from the pillars, Escape picks a free x, and
 * Frame then holds A or D toward it or lets go of the keys.
 */
#include "game/bots/duels/PressBot.h"

#include <cmath>

#include "engine/App.h"
#include "game/duels/press/PressNames.h"
#include "game/duels/press/PressPillar.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

namespace {

bool Inside(float x, const std::vector<PressBot::Danger>& dangers) {
  for (const PressBot::Danger& d : dangers)
    if (x > d.low && x < d.high) return true;
  return false;
}

}  // namespace

std::optional<float> PressBot::Escape(float x, const std::vector<Danger>& dangers, float floorLow,
                                      float floorHigh) {
  if (!Inside(x, dangers)) return std::nullopt;
  // The way out is at an edge of some danger (or of the floor); take the nearest free one.
  std::optional<float> best;
  auto consider = [&](float candidate) {
    if (candidate < floorLow || candidate > floorHigh || Inside(candidate, dangers)) return;
    if (!best || std::abs(candidate - x) < std::abs(*best - x)) best = candidate;
  };
  for (const Danger& d : dangers) {
    // With one danger from -1 to 1 and x = 0.2, the candidates are -1.06 and 1.06; the second
    // wins, 0.86 away against 1.26.
    consider(d.low - kArrived);
    consider(d.high + kArrived);
  }
  // Also empty when each candidate is off the floor or inside another danger; the runner then
  // stands still.
  return best;
}

void PressBot::Frame(App& app, GameObject& block) {
  const net::NetworkView* own = bot::OwnView(app, press::kCharacterTemplate);
  if (!own) {
    keys_.ReleaseAll(app.input());
    return;
  }
  std::vector<Danger> dangers;
  float floorLow = 0, floorHigh = 0;
  for (const PressPillar* p : block.GetComponentsInChildren<PressPillar>()) {
    const float px = p->transform().position().x;
    // Adding the runner's radius and margin here lets the runner be tested as a point: a reach of
    // 1 at x = 2 forbids 0.63 to 3.37.
    const float reach = p->reach + kRunnerRadius + kMargin;
    floorLow = std::min(floorLow, px);
    floorHigh = std::max(floorHigh, px);
    if (p->Threatens()) dangers.push_back({px - reach, px + reach});
  }
  const float x = own->transform().position().x;
  const std::optional<float> to = Escape(x, dangers, floorLow, floorHigh);
  if (!to || std::abs(*to - x) < kArrived) {
    keys_.ReleaseAll(app.input());
    return;
  }
  keys_.Hold(app.input(), {*to < x ? KeyCode::A : KeyCode::D});
}

}  // namespace romp::game
