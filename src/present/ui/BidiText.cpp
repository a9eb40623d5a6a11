#include "present/ui/BidiText.h"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <type_traits>

namespace romp {

static_assert(std::is_same_v<FriBidiChar, uint32_t> && sizeof(FriBidiChar) == sizeof(char32_t));
static_assert(std::is_same_v<FriBidiCharType, uint32_t> &&
              std::is_same_v<FriBidiParType, uint32_t>);
static_assert(sizeof(FriBidiLevel) == sizeof(int8_t));

namespace {

const FriBidiChar* Chars(const std::u32string& s) {
  return reinterpret_cast<const FriBidiChar*>(s.data());
}

}  // namespace

BidiText::BidiText(std::u32string_view logical) : shaped_(logical) {
  const auto n = static_cast<FriBidiStrIndex>(shaped_.size());
  types_.resize(shaped_.size());
  levels_.resize(shaped_.size());
  if (n == 0) return;
  std::vector<FriBidiBracketType> brackets(shaped_.size());
  fribidi_get_bidi_types(Chars(shaped_), n, types_.data());
  fribidi_get_bracket_types(Chars(shaped_), n, types_.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong letter
  auto* levels = reinterpret_cast<FriBidiLevel*>(levels_.data());
  if (!fribidi_get_par_embedding_levels_ex(types_.data(), brackets.data(), n, &direction, levels)) {
    // Out of memory inside the library: show the text as it is rather than nothing.
    std::fill(levels_.begin(), levels_.end(), 0);
    return;
  }
  baseDirection_ = direction;
  rightToLeft_ = FRIBIDI_IS_RTL(direction);

  // Joining looks at the neighbours in reading order, so it runs on the whole paragraph
  // before any line is cut out of it.
  std::vector<FriBidiJoiningType> joining(shaped_.size());
  fribidi_get_joining_types(Chars(shaped_), n, joining.data());
  std::vector<FriBidiArabicProp> props(joining.begin(), joining.end());
  fribidi_join_arabic(types_.data(), n, levels, props.data());
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels, n, props.data(),
                reinterpret_cast<FriBidiChar*>(shaped_.data()));
}

bool BidiText::Needed(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
  });
}

std::vector<size_t> BidiText::VisualOrder(size_t begin, size_t end) const {
  end = std::min(end, shaped_.size());
  begin = std::min(begin, end);
  std::vector<FriBidiStrIndex> map(shaped_.size());
  std::iota(map.begin(), map.end(), 0);
  if (end > begin) {
    // Reordering rewrites the levels of trailing spaces, so it works on a copy.
    std::vector<int8_t> levels = levels_;
    FriBidiLevel ok = fribidi_reorder_line(
        FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types_.data(),
        static_cast<FriBidiStrIndex>(end - begin), static_cast<FriBidiStrIndex>(begin),
        baseDirection_, reinterpret_cast<FriBidiLevel*>(levels.data()), nullptr, map.data());
    // Out of memory inside the library: keep reading order rather than lose the line.
    if (!ok) std::iota(map.begin(), map.end(), 0);
  }
  return std::vector<size_t>(map.begin() + static_cast<std::ptrdiff_t>(begin),
                             map.begin() + static_cast<std::ptrdiff_t>(end));
}

std::u32string BidiText::Display(std::u32string_view logical) {
  if (!Needed(logical)) return std::u32string(logical);
  BidiText paragraph(logical);
  std::u32string out;
  for (size_t i : paragraph.VisualOrder(0, logical.size()))
    if (paragraph.shaped()[i] != kLigatureFill) out += paragraph.shaped()[i];
  return out;
}

}  // namespace romp
