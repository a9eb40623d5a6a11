#pragma once

#include <cstdint>

namespace romp {

// The clock of one app. In real time the frame time is measured and capped; in a simulation
// it is whatever the runner passes. Scaled values stop when the time scale is 0.
class Time {
 public:
  static constexpr double kDefaultFixedDelta = 0.02;
  static constexpr double kDefaultMaximumDelta = 1.0 / 3.0;

  // Seconds of the current frame, scaled; during FixedUpdate the fixed step.
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDelta_ : delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
  // Scaled seconds since the app started (during FixedUpdate: the fixed clock).
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double fixedTime() const { return fixedTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  int64_t frameCount() const { return frameCount_; }
  float maximumDeltaTime() const { return static_cast<float>(maximumDelta_); }
  bool inFixedTimeStep() const { return inFixedStep_; }
  // True between BeginFrame and EndFrame.
  bool inFrame() const { return inFrame_; }

  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double seconds) { fixedDelta_ = seconds > 0 ? seconds : fixedDelta_; }
  void SetMaximumDeltaTime(double seconds) { maximumDelta_ = seconds; }

  // Driven by the frame loop.
  void BeginFrame(double unscaledSeconds);
  // Returns true while another fixed step is due this frame, and advances the fixed clock.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }
  void EndFrame() {
    ++frameCount_;
    inFrame_ = false;
  }

 private:
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedDelta_ = kDefaultFixedDelta;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  double maximumDelta_ = kDefaultMaximumDelta;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
};

}  // namespace romp
