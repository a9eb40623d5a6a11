#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace romp {

// A piece of text with one style.
struct TextRun {
  std::string text;
  float size = 14;
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// The markup of rich-text labels: <size=N>, <color=#RRGGBB[AA]> or a colour name, <b>, <i>,
// each closed by its end tag. A tag that is malformed or unknown stays in the text as written,
// and an end tag with no open tag too, as players would expect to see what was typed.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, float baseSize, Color baseColor);
  // Without markup: the runs' texts joined.
  static std::string Strip(std::string_view text);
  // Code points of UTF-8 text; invalid sequences become U+FFFD, one per bad byte.
  static std::u32string DecodeUtf8(std::string_view text);
  // The code point starting at byte `pos` (U+FFFD for a bad byte), moving `pos` past it.
  static char32_t NextCodePoint(std::string_view text, size_t& pos);
  // Appends a code point as UTF-8 (U+FFFD for one that is not a character).
  static void AppendUtf8(std::string& out, char32_t cp);
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace romp
