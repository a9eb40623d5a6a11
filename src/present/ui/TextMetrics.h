#pragma once

namespace romp {

// How wide a font's characters are, for laying text out. The GL backend answers from its
// font atlas; tests use made-up widths.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // How far the pen moves past a code point drawn at a font size (both in pixels).
  virtual float Advance(char32_t codePoint, float size) const = 0;
  // Whether the font draws the code point itself rather than its missing-glyph mark; joined
  // Arabic forms are used only where it does.
  virtual bool HasGlyph(char32_t codePoint) const { return true; }
};

}  // namespace romp
