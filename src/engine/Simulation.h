#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/App.h"

namespace romp {

// Steps one or more apps in lock step on a simulated clock: every step advances the clock
// by the frame time and runs one frame of each app, in the order they were added. Input is
// scripted per app and applied between frames, as a backend would. Tests and bots use it.
class Simulation {
 public:
  explicit Simulation(double frameSeconds = 1.0 / 60.0);
  ~Simulation();

  // Apps are owned by the simulation unless adopted.
  App& AddApp(AppConfig config = {});
  void Adopt(App& app);
  size_t appCount() const { return apps_.size(); }
  App& app(size_t index) const { return *apps_.at(index); }

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double now() const { return now_; }
  int64_t steps() const { return steps_; }

  // Runs before the apps' frames on every step with the new clock value (a simulated network
  // or an embedded server hooks in here).
  void AddStepHook(std::function<void(double now)> hook) { stepHooks_.push_back(std::move(hook)); }

  void Step();
  void StepFrames(int frames);
  void StepSeconds(double seconds);
  // Steps until the condition holds; false when the time-out (simulated seconds) ran out.
  bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

  // ---- scripted input ----
  // Touch down at a screen point now and up after the given frames (a tap by default).
  void TapAt(App& app, Vector2 screenPoint, int holdFrames = 1);
  // Drags a touch from one point to another over the given frames, then lifts it.
  void DragTouch(App& app, Vector2 from, Vector2 to, int frames);
  void ClickAt(App& app, Vector2 screenPoint, int button = 0);
  void PressKey(App& app, KeyCode key, int holdFrames = 1);
  void HoldKey(App& app, KeyCode key) { app.input().FeedKey(key, true); }
  void ReleaseKey(App& app, KeyCode key) { app.input().FeedKey(key, false); }
  // Runs an action on the app's input before the frame that is the given number of steps away.
  void Schedule(App& app, int stepsFromNow, std::function<void(Input&)> action);

  // ---- lookups in any app ----
  static GameObject* Find(App& app, std::string_view nameOrPath) {
    return app.scenes().Find(nameOrPath);
  }
  template <class T>
  static T* FindObjectOfType(App& app) {
    return app.scenes().FindObjectOfType<T>();
  }

 private:
  struct Scripted {
    int64_t step;
    App* app;
    std::function<void(Input&)> action;
  };
  void ApplyScripted(App& app);

  double frameSeconds_;
  double now_ = 0;
  int64_t steps_ = 0;
  std::vector<std::unique_ptr<App>> owned_;
  std::vector<App*> apps_;
  std::vector<std::function<void(double)>> stepHooks_;
  std::vector<Scripted> scripted_;
  int nextFinger_ = 100;
};

}  // namespace romp
