/*
 * Stands in for a drawing backend by counting frames and copying out their UI texts.
 */
#include "present/null/NullBackend.h"

#include "engine/App.h"
#include "present/render/FrameScene.h"

namespace romp {

void NullBackend::Present(App&, const FrameScene& frame) {
  ++frames_;
  // Cleared each frame, so texts_ never mixes two frames.
  texts_.clear();
  for (const auto& c : frame.ui.commands)
    if (c.kind == UiDrawKind::Text) texts_.push_back(c.text);
}

bool NullBackend::SaveScreenshot(App& app, const std::filesystem::path& file) {
  app.log().Error("screenshot " + file.string() + ": the headless backend draws no pixels");
  return false;
}

}  // namespace romp
