#include "present/ui/TextLayout.h"

#include <algorithm>

#include "present/ui/BidiText.h"

namespace romp {

namespace {

constexpr size_t kNoParagraph = static_cast<size_t>(-1);

struct Glyph {
  size_t run;
  size_t begin, end;  // bytes in the run's text
  char32_t cp;
  float advance = 0;
  float size = 0;
  bool reshaped = false;            // `cp` is a joined form, not the run's own character
  size_t paragraph = kNoParagraph;  // the right-to-left paragraph it belongs to, if any
  size_t offset = 0;                // its index in that paragraph
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Closing marks and small kana stay with the character before them.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kMarks[] = {
      U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；', U'）', U'」', U'』', U'】',
      U'》', U'〉', U'〕', U'・', U'ー', U'々', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ',
      U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ',
      U'!',  U'?',  U',',  U'.',  U':',  U';',  U')',  U']',  U'}',  U'%'};
  return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

// Opening marks stay with the character after them.
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kMarks[] = {U'（', U'「', U'『', U'【', U'《', U'〈', U'〔',
                                        U'(',  U'[',  U'{',  U'$',  U'¥',  U'￥'};
  return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

// Puts the joined forms of right-to-left letters in place, paragraph by paragraph (new lines
// end paragraphs), where the font has them; a letter the font lacks keeps its own form so it
// still shows. Returns the paragraphs, which later order each line for the screen.
std::vector<BidiText> ShapeRightToLeft(std::vector<Glyph>& glyphs, const TextMetrics& metrics) {
  std::vector<BidiText> paragraphs;
  for (size_t a = 0; a < glyphs.size();) {
    size_t b = a;
    std::u32string text;
    for (; b < glyphs.size() && glyphs[b].cp != U'\n'; ++b) text += glyphs[b].cp;
    if (BidiText::Needed(text)) {
      const BidiText& p = paragraphs.emplace_back(text);
      for (size_t i = a; i < b; ++i) {
        Glyph& g = glyphs[i];
        g.paragraph = paragraphs.size() - 1;
        g.offset = i - a;
        char32_t form = p.shaped()[i - a];
        if (form != g.cp && (form == BidiText::kLigatureFill || metrics.HasGlyph(form))) {
          g.cp = form;
          g.reshaped = true;
        }
      }
      // A ligature the font lacks leaves its two letters as they were.
      for (size_t i = a; i < b; ++i) {
        if (glyphs[i].cp != BidiText::kLigatureFill) continue;
        auto joined = [&](size_t k) {
          return k >= a && k < b && glyphs[k].reshaped && glyphs[k].cp != BidiText::kLigatureFill;
        };
        if (!joined(i - 1) && !joined(i + 1)) {
          glyphs[i].cp = text[i - a];
          glyphs[i].reshaped = false;
        }
      }
    }
    a = b + 1;
  }
  return paragraphs;
}

std::vector<Glyph> Collect(const std::vector<TextRun>& runs) {
  std::vector<Glyph> glyphs;
  for (size_t r = 0; r < runs.size(); ++r) {
    std::string_view text = runs[r].text;
    size_t i = 0;
    while (i < text.size()) {
      size_t begin = i;
      char32_t cp = RichText::NextCodePoint(text, i);
      glyphs.push_back({r, begin, i, cp});
      glyphs.back().size = runs[r].size;
    }
  }
  return glyphs;
}

// The glyphs [a, b) of one line in their order from left to right. A line never spans two
// paragraphs, since new lines end both.
std::vector<size_t> ScreenOrder(const std::vector<Glyph>& glyphs,
                                const std::vector<BidiText>& paragraphs, size_t a, size_t b) {
  std::vector<size_t> order;
  if (a < b && glyphs[a].paragraph != kNoParagraph) {
    size_t first = a - glyphs[a].offset;
    for (size_t k :
         paragraphs[glyphs[a].paragraph].VisualOrder(glyphs[a].offset, glyphs[b - 1].offset + 1))
      order.push_back(first + k);
    return order;
  }
  for (size_t i = a; i < b; ++i) order.push_back(i);
  return order;
}

}  // namespace

std::string TextLine::Text() const {
  std::string out;
  for (const auto& p : pieces) out += p.text;
  return out;
}

bool TextLayout::BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
         (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
         (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFF60) ||  // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);  // ideographs, supplementary planes
}

std::vector<TextLine> TextLayout::Break(const std::vector<TextRun>& runs, float maxWidth,
                                        const TextMetrics& metrics) {
  std::vector<Glyph> glyphs = Collect(runs);
  std::vector<TextLine> lines;
  if (glyphs.empty()) return lines;
  const std::vector<BidiText> paragraphs = ShapeRightToLeft(glyphs, metrics);
  for (Glyph& g : glyphs) {
    bool drawn = g.cp != U'\n' && g.cp != U'\r' && g.cp != BidiText::kLigatureFill;
    g.advance = drawn ? metrics.Advance(g.cp, g.size) : 0;
  }

  // Adds the glyphs [a, b) as a line; `dropTrailingSpaces` for a wrap that broke at them.
  auto emit = [&](size_t a, size_t b, bool dropTrailingSpaces) {
    TextLine line;
    size_t end = b;
    if (dropTrailingSpaces)
      while (end > a && IsSpace(glyphs[end - 1].cp)) --end;
    for (size_t i = a; i < b; ++i) line.height = std::max(line.height, glyphs[i].size);
    // An empty line is as tall as the new line that ends it (or the one before it).
    if (a == b) line.height = glyphs[std::min(a, glyphs.size() - 1)].size;
    float x = 0;
    for (size_t i : ScreenOrder(glyphs, paragraphs, a, end)) {
      const Glyph& g = glyphs[i];
      if (g.cp == BidiText::kLigatureFill) continue;
      if (line.pieces.empty() || line.pieces.back().run != g.run) {
        line.pieces.push_back({g.run, std::string(), x, 0});
      }
      TextPiece& p = line.pieces.back();
      if (g.reshaped)
        RichText::AppendUtf8(p.text, g.cp);
      else
        p.text.append(runs[g.run].text, g.begin, g.end - g.begin);
      p.width += g.advance;
      x += g.advance;
    }
    line.width = x;
    lines.push_back(std::move(line));
  };

  const bool wrapping = maxWidth > 0;
  const float limit = maxWidth + 0.01f;  // widths that add up to exactly the box still fit
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t lineStart = 0, breakAt = kNone;
  float width = 0, widthAtBreak = 0;
  bool ink = false;  // the line has more than spaces so far
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.cp == U'\n') {
      emit(lineStart, i, false);
      lineStart = i + 1;
      width = 0;
      breakAt = kNone;
      ink = false;
      continue;
    }
    if (wrapping && !IsSpace(g.cp)) {
      if (i > lineStart) {
        char32_t prev = glyphs[i - 1].cp;
        bool afterHyphen = (prev == U'-' || prev == U'\u2010') && i >= lineStart + 2 &&
                           !IsSpace(glyphs[i - 2].cp) && glyphs[i - 2].cp != U'-';
        bool cjk = (BreaksAnywhere(prev) || BreaksAnywhere(g.cp)) && !NoBreakBefore(g.cp) &&
                   !NoBreakAfter(prev);
        // Spaces a line starts with are kept with the word after them.
        if ((IsSpace(prev) && ink) || afterHyphen || cjk) {
          breakAt = i;
          widthAtBreak = width;
        }
      }
      // Spaces never overflow (they hang at the end of the line); anything else that does
      // moves to a new line, with the rest of its word.
      while (width + g.advance > limit && i > lineStart) {
        bool atOpportunity = breakAt != kNone && breakAt > lineStart;
        size_t at = atOpportunity ? breakAt : i;
        emit(lineStart, at, true);
        width = atOpportunity ? width - widthAtBreak : 0;
        lineStart = at;
        breakAt = kNone;
      }
      ink = true;
    }
    width += g.advance;
  }
  emit(lineStart, glyphs.size(), false);
  return lines;
}

void TextLayout::Align(std::vector<TextLine>& lines, float boxWidth, float boxHeight,
                       TextAnchor alignment) {
  int a = static_cast<int>(alignment);
  int row = a / 3, column = a % 3;
  float total = 0;
  for (const auto& l : lines) total += l.height;
  float y = row == 0 ? 0 : row == 1 ? (boxHeight - total) * 0.5f : boxHeight - total;
  for (auto& l : lines) {
    l.x = column == 0 ? 0 : column == 1 ? (boxWidth - l.width) * 0.5f : boxWidth - l.width;
    l.y = y;
    y += l.height;
  }
}

std::vector<TextLine> TextLayout::Lay(const std::vector<TextRun>& runs, float boxWidth,
                                      float boxHeight, TextAnchor alignment, bool wrap,
                                      const TextMetrics& metrics) {
  std::vector<TextLine> lines = Break(runs, wrap ? boxWidth : 0, metrics);
  Align(lines, boxWidth, boxHeight, alignment);
  return lines;
}

std::string TextLayout::DisplayLine(std::string_view text, const TextMetrics& metrics) {
  // Text with no right-to-left letters comes back byte for byte, without a layout.
  if (!BidiText::Needed(RichText::DecodeUtf8(text))) return std::string(text);
  TextRun run;
  run.text = std::string(text);
  std::string out;
  std::vector<TextLine> lines = Break({run}, 0, metrics);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i].Text();
  }
  return out;
}

}  // namespace romp
