/*
 * Turns label markup into runs of evenly styled text, and converts between UTF-8 and code points.
 * Parse() walks the text with a stack of styles: characters gather in a buffer, a recognised start
 * tag pushes a changed copy of the top style, and its end tag pops it. Strip() reuses Parse() and
 * drops the styles, so both agree on what counts as a tag. DecodeUtf8() repeats NextCodePoint(),
 * which moves on by at least one byte per call, so bad input cannot stall it.
 */
#include "present/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace romp {

namespace {

struct Style {
  float size;
  Color color;
  bool bold;
  bool italic;
  std::string tag;  // the tag that opened this style ("" for the base)
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"')
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 1 when only six digits are given. Each pair becomes a share of 255: "80" is 8 *
    // 16 + 0 = 128, about 0.5.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  struct Named {
    const char* name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", Color::White()},  {"black", Color::Black()},     {"red", Color::Red()},
      {"green", {0, 0.5f, 0, 1}}, {"blue", Color::Blue()},       {"yellow", {1, 1, 0, 1}},
      {"cyan", Color::Cyan()},    {"magenta", Color::Magenta()}, {"grey", Color::Gray()},
      {"gray", Color::Gray()},    {"orange", {1, 0.65f, 0, 1}}};
  // Names match exactly, so "Red" is not found and its tag stays in the text.
  for (const auto& n : kNames)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, Color baseColor) {
  std::vector<Style> stack{{baseSize, baseColor, false, false, ""}};
  std::vector<TextRun> runs;
  std::string current;
  // Files the gathered text under the top style, so it must run before every push or pop. Text
  // styled like the last run joins it: "a<b></b>c" gives the single run "ac".
  auto flush = [&] {
    if (current.empty()) return;
    const Style& s = stack.back();
    if (!runs.empty() && runs.back().size == s.size && runs.back().color == s.color &&
        runs.back().bold == s.bold && runs.back().italic == s.italic) {
      runs.back().text += current;
    } else {
      runs.push_back({current, s.size, s.color, s.bold, s.italic});
    }
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      current += text[i++];
      continue;
    }
    size_t close = text.find('>', i);
    // Without a closing bracket nothing further can be a tag, so the rest is copied as it stands.
    if (close == std::string_view::npos) {
      current += text.substr(i);
      break;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (!tag.empty() && tag[0] == '/') {
      std::string_view name = tag.substr(1);
      // Only the innermost open tag can be closed: in "<b><i>x</b>" the end tag stays as text. The
      // size check keeps the base style on the stack, which back() relies on.
      if (stack.size() > 1 && stack.back().tag == name) {
        flush();
        stack.pop_back();
        handled = true;
      }
    } else {
      Style next = stack.back();
      std::string_view name = tag, value;
      if (size_t eq = tag.find('='); eq != std::string_view::npos) {
        name = tag.substr(0, eq);
        value = tag.substr(eq + 1);
      }
      if (name == "b" && value.empty()) {
        next.bold = true;
        handled = true;
      } else if (name == "i" && value.empty()) {
        next.italic = true;
        handled = true;
      } else if (name == "size" && !value.empty()) {
        float v = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The whole value must be a number: "12px" stops early and is refused. The range test also
        // refuses infinity and NaN, which from_chars accepts.
        if (ec == std::errc() && ptr == value.data() + value.size() && v > 0 && v < 10000) {
          next.size = v;
          handled = true;
        }
      } else if (name == "color" && !value.empty()) {
        // ParseColor() writes only on success, and next is dropped when handled stays false.
        handled = ParseColor(value, next.color);
      }
      if (handled) {
        flush();
        next.tag = std::string(name);
        stack.push_back(next);
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the bracket becomes text and scanning resumes right behind it, so a real tag further
      // in still counts: "<x<b>" gives "<x" and then bold.
      current += '<';
      ++i;
    }
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const auto& r : Parse(text, 1, Color::White())) out += r.text;
  return out;
}

// The caller must keep i below s.size(). The lead byte gives the length and the first bits, and
// each following byte adds six: C3 A9 is 3 * 64 + 41 = 233, U+00E9.
char32_t RichText::NextCodePoint(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
  for (int k = 1; ok && k < len; ++k) {
    auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((cc >> 6) != 2) ok = false;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
             (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
    ok = false;
  if (!ok) {
    // Skipping a single byte lets a valid character right after a broken lead byte still be read.
    ++i;
    return U'\uFFFD';
  }
  i += static_cast<size_t>(len);
  return cp;
}

void RichText::AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
  auto byte = [&out](uint32_t b) { out += static_cast<char>(b); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
}

std::u32string RichText::DecodeUtf8(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) out += NextCodePoint(s, i);
  return out;
}

}  // namespace romp
