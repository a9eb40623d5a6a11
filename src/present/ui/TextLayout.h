#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "present/ui/RichText.h"
#include "present/ui/TextMetrics.h"
#include "present/ui/UiTypes.h"

namespace romp {

// A stretch of one line in one style.
struct TextPiece {
  size_t run = 0;    // the index of the run it comes from (its size, colour, ...)
  std::string text;  // UTF-8, never a new line
  float x = 0;       // from the line's left end
  float width = 0;
};

// One line of laid-out text. Positions are in the units the runs' sizes are in, with y
// running down from the top of the box.
struct TextLine {
  std::vector<TextPiece> pieces;
  float x = 0;       // the left end, from the box's left edge
  float y = 0;       // the top, from the box's top edge
  float width = 0;   // a wrap drops the spaces it broke at, so they do not count
  float height = 0;  // the largest size on the line
  std::string Text() const;
};

// Line breaking and alignment of styled text, the same for every backend given a font's
// widths. Lines break at new lines and, with wrapping on, before a word that would run past
// the width: after spaces, after a hyphen inside a word, and between CJK characters (with the
// usual exceptions: no line starts with a closing mark like "。" or ends with an opening one
// like "「"). A word longer than the whole width breaks where it overflows.
class TextLayout {
 public:
  // Lines at x = 0, y = 0; maxWidth <= 0 wraps nothing.
  static std::vector<TextLine> Break(const std::vector<TextRun>& runs, float maxWidth,
                                     const TextMetrics& metrics);
  // Places lines in a box: each line on its own horizontally, the block of lines vertically.
  static void Align(std::vector<TextLine>& lines, float boxWidth, float boxHeight,
                    TextAnchor alignment);
  // Both, wrapping at the box's width when `wrap` is on.
  static std::vector<TextLine> Lay(const std::vector<TextRun>& runs, float boxWidth,
                                   float boxHeight, TextAnchor alignment, bool wrap,
                                   const TextMetrics& metrics);

  // Unstyled text as it is drawn without a box (world labels): joined forms and screen order,
  // lines kept where the text has new lines.
  static std::string DisplayLine(std::string_view text, const TextMetrics& metrics);

  // Ideographs, kana, Hangul syllables and full-width forms: a line may break next to them.
  static bool BreaksAnywhere(char32_t c);
};

}  // namespace romp
