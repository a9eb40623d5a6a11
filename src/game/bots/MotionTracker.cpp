#include "game/bots/MotionTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace romp::game::bot {

namespace {
// Periods looked for, and how closely the last stretch of motion must match the stretch one
// period earlier.
constexpr double kShortestPeriod = 0.4;
constexpr double kLongestPeriod = 2.7;
constexpr double kPeriodStep = 1.0 / 60.0;
// The stretch compared is as long as the memory allows up to the longest (so a pause in the
// motion is not taken for its period), and never shorter than the shortest.
constexpr double kMatchWindow = 0.6;
constexpr double kLongestMatchWindow = 2.0;
// A period found holds this long before it is looked for again.
constexpr double kPeriodKeptSeconds = 0.25;
constexpr double kMatchEvery = 0.05;
constexpr int kRefineSteps = 8;
// The match may be off by this share of how far the thing moves in the window (a period found
// to the frame still leaves a fast swing a little off), but never needs to be closer than the
// floor value.
constexpr float kMatchShare = 0.15f;
constexpr float kMatchFloor = 0.05f;
// Anything that moved less than this stands still.
constexpr float kStill = 0.01f;
// Speed is measured over this much of the past and carried on for at most this long.
constexpr double kSpeedWindow = 0.1;
constexpr float kCarryOn = 1.0f;

float Distance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void MotionTracker::Observe(uint32_t id, double time, const Vector3& centre) {
  History& h = histories_[id];
  if (!h.empty() && time <= h.back().time) return;
  h.push_back({time, centre});
  while (h.size() > 2 && h.front().time < time - kMemorySeconds) h.pop_front();
}

void MotionTracker::Forget(double before) {
  std::erase_if(histories_, [&](const auto& entry) { return entry.second.back().time < before; });
  std::erase_if(periods_, [&](const auto& entry) { return !histories_.count(entry.first); });
}

Vector3 MotionTracker::At(const History& h, double time) {
  if (time <= h.front().time) return h.front().centre;
  if (time >= h.back().time) return h.back().centre;
  auto after = std::lower_bound(h.begin(), h.end(), time,
                                [](const Sample& s, double t) { return s.time < t; });
  auto before = after - 1;
  const double span = after->time - before->time;
  const float share = span > 0 ? static_cast<float>((time - before->time) / span) : 0;
  return before->centre + (after->centre - before->centre) * share;
}

bool MotionTracker::Moves(const History& h) {
  for (const Sample& s : h)
    if (Distance(s.centre, h.back().centre) > kStill) return true;
  return false;
}

double MotionTracker::FindPeriod(const History& h) {
  const double now = h.back().time;
  const double span = now - h.front().time;
  auto mismatch = [&](double lag) {
    float error = 0;
    const double window = std::min(kLongestMatchWindow, span - lag);
    for (double u = 0; u <= window; u += kMatchEvery)
      error = std::max(error, Distance(At(h, now - u), At(h, now - u - lag)));
    return error;
  };
  double best = 0;
  float bestError = std::numeric_limits<float>::max();
  for (double lag = kShortestPeriod; lag <= kLongestPeriod && lag + kMatchWindow <= span;
       lag += kPeriodStep) {
    const float error = mismatch(lag);
    if (error < bestError) {
      bestError = error;
      best = lag;
    }
  }
  if (best <= 0) return 0;
  // Finer, around the best frame.
  const double coarse = best;
  for (int i = -kRefineSteps; i <= kRefineSteps; ++i) {
    const double lag = coarse + i * kPeriodStep / kRefineSteps;
    if (lag + kMatchWindow > span) continue;
    const float error = mismatch(lag);
    if (error < bestError) {
      bestError = error;
      best = lag;
    }
  }
  float range = 0;
  for (double u = 0; u <= kMatchWindow; u += kMatchEvery)
    range = std::max(range, Distance(At(h, now - u), h.back().centre));
  return bestError <= std::max(kMatchFloor, kMatchShare * range) ? best : 0;
}

double MotionTracker::Period(uint32_t id) const {
  auto it = histories_.find(id);
  if (it == histories_.end() || !Moves(it->second)) return 0;
  const double now = it->second.back().time;
  auto [found, fresh] = periods_.try_emplace(id);
  if (fresh || now - found->second.at >= kPeriodKeptSeconds)
    found->second = {now, FindPeriod(it->second)};
  return found->second.period;
}

std::vector<Vector3> MotionTracker::Path(uint32_t id, float step, float seconds) const {
  std::vector<Vector3> out;
  auto it = histories_.find(id);
  if (it == histories_.end() || !Moves(it->second) || step <= 0) return out;
  const History& h = it->second;
  const double now = h.back().time;
  const Vector3 here = h.back().centre;
  const double period = Period(id);
  const Vector3 speed = (here - At(h, now - kSpeedWindow)) * static_cast<float>(1 / kSpeedWindow);
  const int count = static_cast<int>(seconds / step) + 1;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const double t = k * static_cast<double>(step);
    if (period > 0) {
      // The same moment one or more periods back.
      const double back = t - period * std::ceil(t / period);
      out.push_back(At(h, now + back) - here);
    } else {
      out.push_back(speed * static_cast<float>(std::min(t, static_cast<double>(kCarryOn))));
    }
  }
  return out;
}

}  // namespace romp::game::bot
