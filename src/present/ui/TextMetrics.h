#pragma once

namespace romp {

// How wide a font's characters are, for laying text out. The GL backend answers from its
// font atlas; tests use made-up widths.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // How far the pen moves past a code point drawn at a font size (both in pixels).
  virtual float Advance(char32_t codePoint, float size) const = 0;
};

}  // namespace romp
