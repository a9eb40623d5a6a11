/*
 * Builds one client from its config, drives its frames and takes it down. Frame advances the
 * clock, then alternates the hooks of outer layers with scene and scheduler work. Hooks sit in one
 * list per slot but draw their ids from a single counter, so removal needs no slot.
 */
#include "engine/App.h"

namespace romp {

App::App(AppConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      store_(log_),
      scheduler_(time_, log_),
      scenes_(*this),
      templates_(scenes_) {
  // The name "romp" gives the prefix "[romp] "; an empty name gives none.
  log_.SetPrefix(config_.name.empty() ? "" : "[" + config_.name + "] ");
  log_.SetEcho(config_.echoLog);
  log_.SetEchoLevel(config_.echoLevel);
  settings_.SetSystemLanguage(config_.systemLanguage);
  if (config_.profileDirectory) {
    store_.Open(*config_.profileDirectory);
  } else {
    store_.OpenInMemory();
  }
}

App::~App() { Shutdown(); }

void App::Shutdown() {
  if (shutDown_) return;
  // Set before the teardown, so a Shutdown call made from an OnDestroy returns at once.
  shutDown_ = true;
  // Objects first: their OnDestroy may still talk to services and the store.
  scenes_.DestroyAll();
  records_.Clear();
  store_.Close();
}

uint64_t App::AddFrameHook(FrameSlot slot, FrameHook hook) {
  uint64_t id = nextHookId_++;
  hooks_[static_cast<size_t>(slot)].push_back({id, std::move(hook)});
  return id;
}

void App::RemoveFrameHook(uint64_t id) {
  for (auto& list : hooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

void App::RunHooks(FrameSlot slot) {
  // A hook may add or remove hooks: walk a copy.
  auto list = hooks_[static_cast<size_t>(slot)];
  // A hook added during this walk waits for the slot's next run; one removed before its turn still
  // gets this last call.
  for (auto& h : list) h.fn();
}

void App::Frame(double unscaledSeconds) {
  inFrame_ = true;
  time_.BeginFrame(unscaledSeconds);
  RunHooks(FrameSlot::NetworkDispatch);
  RunHooks(FrameSlot::Input);
  input_.BeginFrame(time_.unscaledDeltaTime());
  RunHooks(FrameSlot::AfterInput);
  while (time_.NextFixedStep()) {
    scenes_.RunFixedUpdate();
    RunHooks(FrameSlot::PhysicsStep);
  }
  time_.EndFixedSteps();
  scenes_.RunStarts();
  scenes_.RunUpdate();
  scheduler_.RunDue();
  scenes_.RunLateUpdate();
  RunHooks(FrameSlot::NetworkSend);
  RunHooks(FrameSlot::Render);
  scenes_.RunEndOfFrame();
  time_.EndFrame();
  inFrame_ = false;
}

void App::NotifyPause(bool paused) {
  settings_.SetPaused(paused);
  scenes_.NotifyPause(paused);
}

void App::NotifyFocus(bool focused) {
  settings_.SetFocused(focused);
  if (!focused) input_.ReleaseAll();
  scenes_.NotifyFocus(focused);
}

}  // namespace romp
