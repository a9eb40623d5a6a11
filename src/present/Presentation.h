#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "present/PresentBackend.h"
#include "present/render/FrameScene.h"

namespace romp {

class App;

// The presentation layer of one app: plugs a backend into the frame (window events in the
// input slot, the UI's pointers right after input, sound and drawing in the render slot) and
// owns the frame's gathered scene. One per app, kept in the app's records.
class Presentation {
 public:
  // Attaches a backend (replacing any earlier one) and returns the app's presentation.
  static Presentation& Attach(App& app, std::unique_ptr<PresentBackend> backend);
  static Presentation* Of(App& app);

  Presentation() = default;
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  PresentBackend& backend() const { return *backend_; }
  // The last frame that was presented.
  const FrameScene& lastFrame() const { return frame_; }
  int64_t framesPresented() const { return framesPresented_; }
  bool SaveScreenshot(const std::filesystem::path& file);

 private:
  void Hook(App& app);
  void Unhook();
  void RenderFrame();

  App* app_ = nullptr;
  std::unique_ptr<PresentBackend> backend_;
  FrameScene frame_;
  int64_t framesPresented_ = 0;
  uint64_t hooks_[3] = {0, 0, 0};
};

}  // namespace romp
