#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace romp {

// What a suspended routine waits for before the frame loop resumes it.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, UnscaledSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;  // the duration asked for; turned into a deadline when suspended
  std::function<bool()> condition;
};

// A routine is a C++20 coroutine a component starts with StartRoutine:
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
// It runs at once up to its first wait and is then resumed by the frame loop after Update.
// It dies with its component, and stops when its object is deactivated.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    bool waiting = false;  // set by an awaitable, consumed by the scheduler
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = std::move(wait);
    h.promise().waiting = true;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await NextFrame{};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
};
// co_await WaitSeconds{2};  scaled time: a time scale of 0 holds it.
struct WaitSeconds {
  double seconds = 0;
  detail::WaitAwaiter operator co_await() const {
    return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}};
  }
};
// co_await WaitRealtimeSeconds{2};  unscaled time.
struct WaitRealtimeSeconds {
  double seconds = 0;
  detail::WaitAwaiter operator co_await() const {
    return {{RoutineWait::Kind::UnscaledSeconds, seconds, {}}};
  }
};
// co_await WaitUntil{[&] { return ready; }};  checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const {
    return {{RoutineWait::Kind::Until, 0, condition}};
  }
};
// co_await WaitWhile{[&] { return busy; }};
struct WaitWhile {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const {
    auto c = condition;
    return {{RoutineWait::Kind::Until, 0, [c] { return !c(); }}};
  }
};

// Identifies a started routine so it can be stopped; 0 means none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace romp
