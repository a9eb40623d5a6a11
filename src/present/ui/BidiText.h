#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

// One paragraph of text prepared for the screen the way right-to-left readers expect it:
// Arabic letters take the joined form their neighbours call for (initial, medial, final or
// isolated, lam-alef as one ligature), and each line is put in the order it is seen from left
// to right, with numbers and Latin words inside right-to-left text kept left to right and
// brackets mirrored. Text with no right-to-left letters needs none of it (`Needed`).
class BidiText {
 public:
  // What a ligature leaves in the place of its second letter; it is not drawn.
  static constexpr char32_t kLigatureFill = U'\uFEFF';

  // `logical` is the paragraph in reading order, without new lines.
  explicit BidiText(std::u32string_view logical);

  // Any letter of a right-to-left script (Hebrew, Arabic and their presentation forms).
  static bool Needed(std::u32string_view text);
  // One line, shaped and in left-to-right screen order, ligature fills dropped.
  static std::u32string Display(std::u32string_view logical);

  // The paragraph in reading order with joined forms in place of the letters; as long as
  // the input, so indices still match.
  const std::u32string& shaped() const { return shaped_; }
  // The paragraph reads from the right: its first strong letter is a right-to-left one.
  bool rightToLeft() const { return rightToLeft_; }
  // The indices [begin, end) of a line of this paragraph, in their order on screen.
  std::vector<size_t> VisualOrder(size_t begin, size_t end) const;

 private:
  std::u32string shaped_;
  std::vector<uint32_t> types_;
  std::vector<int8_t> levels_;
  uint32_t baseDirection_ = 0;
  bool rightToLeft_ = false;
};

}  // namespace romp
