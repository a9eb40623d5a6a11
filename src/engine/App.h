#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AppRecords.h"
#include "engine/AppSettings.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/ProfileStore.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace romp {

struct AppConfig {
  std::string name = "app";  // shown before echoed log lines in multi-client runs
  uint64_t seed = 1;
  // A profile directory; none keeps the profile in memory (tests, throw-away runs).
  std::optional<std::filesystem::path> profileDirectory;
  std::string systemLanguage = "English";  // see AppSettings::LanguageFromLocale
  bool echoLog = true;
  LogLevel echoLevel = LogLevel::Warning;
};

// Places in the frame where layers above the engine plug in their work.
enum class FrameSlot {
  NetworkDispatch,  // room, player and event callbacks
  Input,            // a backend or a script feeds the input state
  AfterInput,       // this frame's input state is built: the UI takes its pointers here
  PhysicsStep,      // after each fixed step's FixedUpdate: step, then contact handlers
  NetworkSend,      // streams at their rate
  Render,
  Count
};

// One running game client: everything a component can reach lives here, nothing in globals,
// so several apps can run side by side in one process.
class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  const std::string& name() const { return config_.name; }
  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // The local date and time (daily bonus, notifications); tests set it.
  WallClock& wallClock() { return wallClock_; }
  const WallClock& wallClock() const { return wallClock_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  AppSettings& settings() { return settings_; }
  Random& random() { return random_; }
  ProfileStore& store() { return store_; }
  SceneManager& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  Scheduler& scheduler() { return scheduler_; }
  Layers& layers() { return layers_; }
  // The game's class-wide values and the services of other layers, one of each per app.
  AppRecords& records() { return records_; }
  template <class T>
  T& Get() {
    return records_.Get<T>();
  }
  template <class T>
  T* Find() const {
    return records_.Find<T>();
  }

  // Shorthands for the scene manager and the templates.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr) {
    return scenes_.CreateObject(std::move(name), parent);
  }
  void Destroy(GameObject* object, float delaySeconds = 0) {
    scenes_.Destroy(object, delaySeconds);
  }
  void Destroy(Component* component, float delaySeconds = 0) {
    scenes_.Destroy(component, delaySeconds);
  }
  GameObject* Instantiate(std::string_view templateName, const Vector3& position = {},
                          const Quaternion& rotation = {}, GameObject* parent = nullptr) {
    return templates_.Instantiate(templateName, position, rotation, parent);
  }

  // Runs one frame with the given unscaled frame time, in this order:
  //   network dispatch → input → after input (UI events) → fixed steps (FixedUpdate, physics
  //   step and contact handlers, per step) → Starts due → Update → delayed calls and
  //   routines → LateUpdate → network send → render → end of frame (destructions, then a
  //   requested scene load).
  void Frame(double unscaledSeconds);
  bool InFrame() const { return inFrame_; }

  using FrameHook = std::function<void()>;
  // Hooks of one slot run in the order they were added.
  uint64_t AddFrameHook(FrameSlot slot, FrameHook hook);
  void RemoveFrameHook(uint64_t id);

  // Application pause and focus, forwarded to every live component.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);

  bool quitRequested() const { return settings_.quitRequested(); }
  // Destroys every object (running their hooks), the attached services, then flushes the
  // profile. Safe to call twice; the destructor calls it.
  void Shutdown();

 private:
  struct Hook {
    uint64_t id;
    FrameHook fn;
  };
  void RunHooks(FrameSlot slot);

  AppConfig config_;
  Log log_;
  Time time_;
  WallClock wallClock_;
  Input input_;
  Screen screen_;
  AppSettings settings_;
  Random random_;
  Layers layers_;
  ProfileStore store_;
  Scheduler scheduler_;
  SceneManager scenes_;
  Templates templates_;
  AppRecords records_;
  std::vector<Hook> hooks_[static_cast<size_t>(FrameSlot::Count)];
  uint64_t nextHookId_ = 1;
  bool inFrame_ = false;
  bool shutDown_ = false;
};

}  // namespace romp
