#pragma once

namespace romp {

// Where mixed sound goes: a sound card, or nowhere. Mono float frames at the clip rate.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  // Frames handed over but not yet heard.
  virtual int queuedFrames() const = 0;
  virtual void Submit(const float* frames, int count) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace romp
