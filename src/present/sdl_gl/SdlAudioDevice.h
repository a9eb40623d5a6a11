#pragma once

#include <memory>
#include <string>

#include "present/audio/AudioDevice.h"

namespace romp {

// SDL's queued audio output: the mixer pushes frames on the main thread, SDL plays them, so
// no callback thread touches the game's state.
class SdlAudioDevice : public AudioDevice {
 public:
  // Null with the reason where no sound device opens.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;
  const char* name() const override { return "SDL audio"; }
  int queuedFrames() const override;
  void Submit(const float* frames, int count) override;
  void SetPaused(bool paused) override;

 private:
  explicit SdlAudioDevice(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace romp
