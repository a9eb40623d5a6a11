/*
 * Advances a set of apps on one simulated clock and feeds them scripted input. Time moves only in
 * Step; the other stepping methods loop over it. The gesture helpers just queue actions under
 * absolute step numbers, and ApplyScripted hands the due ones to an app's input right before that
 * app's frame, so a gesture has no effect until steps are run.
 */
#include "engine/Simulation.h"

#include <algorithm>

namespace romp {

Simulation::Simulation(double frameSeconds) : frameSeconds_(frameSeconds) {}

Simulation::~Simulation() {
  // Shut apps down in reverse order of creation, while the others still exist.
  for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) (*it)->Shutdown();
}

App& Simulation::AddApp(AppConfig config) {
  owned_.push_back(std::make_unique<App>(std::move(config)));
  // The raw pointer stays valid when owned_ grows, because the vector moves only the unique_ptrs.
  apps_.push_back(owned_.back().get());
  return *owned_.back();
}

// The caller keeps ownership: the app must outlive further steps, and the destructor does not shut
// it down.
void Simulation::Adopt(App& app) { apps_.push_back(&app); }

void Simulation::ApplyScripted(App& app) {
  // Actions keep the order they were scheduled in.
  for (auto& s : scripted_)
    if (s.app == &app && s.step <= steps_ && s.action) {
      auto action = std::move(s.action);
      // An empty action marks the entry as done, so Step can erase it later.
      s.action = nullptr;
      action(app.input());
    }
}

void Simulation::Step() {
  now_ += frameSeconds_;
  for (auto& hook : stepHooks_) hook(now_);
  for (App* app : apps_) {
    ApplyScripted(*app);
    app->Frame(frameSeconds_);
  }
  std::erase_if(scripted_, [](const Scripted& s) { return !s.action; });
  // Counted last, so an action queued with 0 from inside an app's frame carries this step's
  // number, misses it and runs in the next one.
  ++steps_;
}

void Simulation::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

// 0.04 s at 1/60 is 2.4 frames, so 2 steps run.
void Simulation::StepSeconds(double seconds) {
  // Rounded so 1 s at 1/60 is exactly 60 frames.
  int64_t frames = static_cast<int64_t>(seconds / frameSeconds_ + 0.5);
  for (int64_t i = 0; i < frames; ++i) Step();
}

// The condition is tested once more after the step that reaches the time-out, before giving up.
bool Simulation::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  double end = now_ + timeoutSeconds;
  while (!condition()) {
    if (now_ >= end) return false;
    Step();
  }
  return true;
}

void Simulation::Schedule(App& app, int stepsFromNow, std::function<void(Input&)> action) {
  scripted_.push_back({steps_ + std::max(0, stepsFromNow), &app, std::move(action)});
}

void Simulation::TapAt(App& app, Vector2 point, int holdFrames) {
  int finger = nextFinger_++;
  Schedule(app, 0, [finger, point](Input& in) { in.FeedTouchDown(finger, point); });
  Schedule(app, std::max(1, holdFrames),
           [finger, point](Input& in) { in.FeedTouchUp(finger, point); });
}

// Four frames from x 0 to 8: down at 0, moves to 2, 4, 6 and 8 on steps 1 to 4, up on step 5.
void Simulation::DragTouch(App& app, Vector2 from, Vector2 to, int frames) {
  int finger = nextFinger_++;
  frames = std::max(1, frames);
  Schedule(app, 0, [finger, from](Input& in) { in.FeedTouchDown(finger, from); });
  for (int i = 1; i <= frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    Vector2 p = from + (to - from) * t;
    Schedule(app, i, [finger, p](Input& in) { in.FeedTouchMove(finger, p); });
  }
  Schedule(app, frames + 1, [finger, to](Input& in) { in.FeedTouchUp(finger, to); });
}

void Simulation::ClickAt(App& app, Vector2 point, int button) {
  Schedule(app, 0, [point, button](Input& in) {
    in.FeedMousePosition(point);
    in.FeedMouseButton(button, true);
  });
  Schedule(app, 1, [button](Input& in) { in.FeedMouseButton(button, false); });
}

void Simulation::PressKey(App& app, KeyCode key, int holdFrames) {
  Schedule(app, 0, [key](Input& in) { in.FeedKey(key, true); });
  Schedule(app, std::max(1, holdFrames), [key](Input& in) { in.FeedKey(key, false); });
}

}  // namespace romp
