/*
 * Cleans a nickname in two passes: the first walks the raw bytes and keeps the well-formed,
 * permitted characters, the second copies the trimmed result up to the character limit. The second
 * pass reads only what the first one kept, so SequenceLength cannot return 0 there and the loop
 * moves on each time.
 */
#include "game/core/PlainNickname.h"

#include <cstdint>

namespace romp::game {
namespace {

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not a well-formed one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto lead = static_cast<uint8_t>(s[i]);
  size_t length = 0;
  uint32_t min = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2, min = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, min = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, min = 0x10000;
  else
    return 0;
  if (i + length > s.size()) return 0;
  // Leaves the lead byte's payload bits: for a length of 2 the mask is 0x1F, for 3 it is 0x0F.
  uint32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(s[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms. The bytes C0 BC would decode to 0x3C, a '<' that Dropped
  // would miss because it looks at single bytes only.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool Dropped(std::string_view character) {
  if (character.size() != 1) return false;
  const auto c = static_cast<uint8_t>(character[0]);
  return c < 0x20 || c == 0x7F || c == '<' || c == '>';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string PlainNickname(std::string_view raw) {
  std::string kept;
  for (size_t i = 0; i < raw.size();) {
    const size_t length = SequenceLength(raw, i);
    if (length == 0) {
      // Skipping one byte, not a whole sequence, lets a good character right behind it still be
      // found.
      ++i;  // a stray byte
      continue;
    }
    const std::string_view character = raw.substr(i, length);
    if (!Dropped(character)) kept += character;
    i += length;
  }
  const std::string_view trimmed = Trimmed(kept);
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < trimmed.size() && characters < kNicknameMaxCharacters; ++characters) {
    const size_t length = SequenceLength(trimmed, i);
    out += trimmed.substr(i, length);
    i += length;
  }
  // The cut can leave a blank at the end, as when the 16th character is a space.
  out = std::string(Trimmed(out));
  return out.empty() ? kDefaultNickname : out;
}

}  // namespace romp::game
