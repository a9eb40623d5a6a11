#pragma once

#include "present/ui/TextMetrics.h"

struct ImFont;

namespace romp {

// The widths of an ImGui font's glyphs, as ImGui itself adds them up when it draws.
class ImGuiTextMetrics : public TextMetrics {
 public:
  void SetFont(ImFont* font) { font_ = font; }
  float Advance(char32_t codePoint, float size) const override;
  bool HasGlyph(char32_t codePoint) const override;

 private:
  ImFont* font_ = nullptr;
};

}  // namespace romp
