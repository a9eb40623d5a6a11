#pragma once

#include <string>
#include <vector>

#include "present/PresentBackend.h"

namespace romp {

// Headless: shows nothing and takes no window events (scripts feed input). The frames it was
// given are readable through Presentation::lastFrame; it counts them and keeps the texts the
// UI showed in the last frame.
class NullBackend : public PresentBackend {
 public:
  const char* name() const override { return "null"; }
  void PollEvents(App&) override {}
  void Present(App& app, const FrameScene& frame) override;
  bool SaveScreenshot(App& app, const std::filesystem::path& file) override;

  int64_t framesPresented() const { return frames_; }
  const std::vector<std::string>& shownTexts() const { return texts_; }

 private:
  int64_t frames_ = 0;
  std::vector<std::string> texts_;
};

}  // namespace romp
