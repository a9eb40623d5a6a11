#include "present/sdl_gl/ImGuiTextMetrics.h"

#include <imgui.h>

namespace romp {

float ImGuiTextMetrics::Advance(char32_t cp, float size) const {
  if (!font_) return 0;
  // ImGui keeps 16-bit characters: it draws anything past U+FFFF as the replacement mark.
  auto c = static_cast<ImWchar>(cp > 0xFFFF ? 0xFFFD : cp);
  return font_->GetCharAdvance(c) * size / font_->FontSize;
}

bool ImGuiTextMetrics::HasGlyph(char32_t cp) const {
  return font_ && cp <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(cp)) != nullptr;
}

}  // namespace romp
