#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "present/audio/AudioDevice.h"

namespace romp {

class App;
struct FrameScene;

// What shows the frames of one app and takes its window events: the null backend (headless)
// or the SDL/GL one.
class PresentBackend {
 public:
  virtual ~PresentBackend() = default;
  virtual const char* name() const = 0;
  // Before the frame's input is processed: feed window events into the app's input.
  virtual void PollEvents(App& app) = 0;
  // After LateUpdate: show the gathered frame.
  virtual void Present(App& app, const FrameScene& frame) = 0;
  // Writes the last presented frame as a PNG; false (and a log line) where it cannot.
  virtual bool SaveScreenshot(App& app, const std::filesystem::path& file) = 0;
  // The sound device this backend opened, handed over once; null for silence.
  virtual std::unique_ptr<AudioDevice> TakeAudioDevice() { return nullptr; }
};

}  // namespace romp
