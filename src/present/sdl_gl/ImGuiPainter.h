#pragma once

#include <string>
#include <vector>

#include "present/render/FrameScene.h"
#include "present/render/LabelLayout.h"
#include "present/sdl_gl/ImGuiTextMetrics.h"
#include "present/ui/TextLayout.h"

struct ImFont;

namespace romp {

// Draws the UI's commands and the world labels with Dear ImGui's draw lists: shapes, fills,
// and rich text in a font that covers the game's languages (Latin, Cyrillic, Greek, Arabic
// letters and the common simplified Chinese characters), wrapped and aligned by TextLayout and
// turned with its rectangle.
class ImGuiPainter {
 public:
  // Loads the fonts; the log lines say which were found.
  void LoadFonts(std::vector<std::string>& log);
  void Paint(const FrameScene& frame, int width, int height);

 private:
  void Text(const UiDrawCommand& c, float height);
  void Shape(const UiDrawCommand& c, float height);
  void Labels(const FrameScene& frame, float width, float height);
  ImFont* font_ = nullptr;
  ImGuiTextMetrics metrics_;
  std::vector<TextLine> lines_;
  std::vector<LabelLayout::Box> boxes_;
  std::vector<unsigned short> ranges_;
};

}  // namespace romp
