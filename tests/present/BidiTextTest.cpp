#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/ui/BidiText.h"
#include "present/ui/RichText.h"
#include "present/ui/TextLayout.h"

namespace romp::test {
namespace {

std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) RichText::AppendUtf8(out, c);
  return out;
}

std::string Hex(std::u32string_view s) {
  std::string out;
  char buf[16];
  for (char32_t c : s) {
    std::snprintf(buf, sizeof buf, c < 0x80 ? "%c" : " U+%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

// Words used below, in reading order and as they appear on screen (left to right), with the
// joined forms of the standard's presentation forms B.
// "سلام": seen initial, lam-alef as one final ligature, meem isolated (alef joins no further).
constexpr char32_t kSalam[] = U"\u0633\u0644\u0627\u0645";
constexpr char32_t kSalamSeen[] = U"\uFEE1\uFEFC\uFEB3";
// "لديك": lam initial, dal final (dal never joins onwards), yeh initial, kaf final.
constexpr char32_t kLadayk[] = U"\u0644\u062F\u064A\u0643";
constexpr char32_t kLadaykSeen[] = U"\uFEDA\uFEF3\uFEAA\uFEDF";
// "عملة": ain initial, meem and lam medial, teh marbuta final.
constexpr char32_t kUmla[] = U"\u0639\u0645\u0644\u0629";
constexpr char32_t kUmlaSeen[] = U"\uFE94\uFEE0\uFEE4\uFECB";
// "على": ain initial, lam medial, alef maksura final.
constexpr char32_t kAla[] = U"\u0639\u0644\u0649";
constexpr char32_t kAlaSeen[] = U"\uFEF0\uFEE0\uFECB";

std::u32string Cat(std::initializer_list<std::u32string_view> parts) {
  std::u32string out;
  for (auto p : parts) out += p;
  return out;
}

struct DisplayCase {
  const char* what;
  std::u32string logical;
  std::u32string visual;
};

TEST(BidiTextTest, LogicalTextBecomesJoinedFormsInScreenOrder) {
  const DisplayCase cases[] = {
      {"a lone letter takes its isolated form", U"\u0628", U"\uFE8F"},
      {"two letters join: the first initial, the second final, drawn right to left",
       U"\u0628\u0628", U"\uFE90\uFE91"},
      {"lam and alef become one ligature", kSalam, kSalamSeen},
      {"a number inside Arabic stays left to right, between the words it sits between",
       Cat({kLadayk, U" 500 ", kUmla}), Cat({kUmlaSeen, U" 500 ", kLadaykSeen})},
      {"a Latin name after an Arabic word is read first on the left", Cat({kAla, U" Google Play"}),
       Cat({U"Google Play ", kAlaSeen})},
      {"an Arabic word inside a left-to-right sentence keeps the sentence's order",
       Cat({U"Level ", kSalam, U" go"}), Cat({U"Level ", kSalamSeen, U" go"})},
      {"a number right after an Arabic word is read with it, so it is drawn on its left",
       Cat({U"Level ", kSalam, U" 2"}), Cat({U"Level 2 ", kSalamSeen})},
      {"brackets around right-to-left text are mirrored", Cat({U"(", kSalam, U")"}),
       Cat({U"(", kSalamSeen, U")"})},
      {"text with no right-to-left letters is left alone", U"Hello (1) 2", U"Hello (1) 2"},
  };
  for (const auto& c : cases) {
    std::u32string got = BidiText::Display(c.logical);
    EXPECT_EQ(got, c.visual) << c.what << "\n got:    " << Hex(got)
                             << "\n wanted: " << Hex(c.visual);
  }
}

TEST(BidiTextTest, OnlyRightToLeftScriptsNeedTheWork) {
  EXPECT_FALSE(BidiText::Needed(U"Hello 123"));
  EXPECT_FALSE(BidiText::Needed(U"你好，世界"));
  EXPECT_FALSE(BidiText::Needed(U"Привет"));
  EXPECT_TRUE(BidiText::Needed(kSalam));
  EXPECT_TRUE(BidiText::Needed(U"\uFEE1"));      // already a presentation form
  EXPECT_TRUE(BidiText::Needed(U"abc \u05D0"));  // Hebrew
  EXPECT_FALSE(BidiText(U"Level 2").rightToLeft());
  EXPECT_TRUE(BidiText(Cat({kSalam, U" Level 2"})).rightToLeft());
}

// Letters and spaces 5 wide at size 10, like the layout tests; optionally a font without
// any Arabic presentation forms.
class FiveWideMetrics : public TextMetrics {
 public:
  explicit FiveWideMetrics(bool presentationForms = true) : forms_(presentationForms) {}
  float Advance(char32_t, float size) const override { return size * 0.5f; }
  bool HasGlyph(char32_t c) const override { return forms_ || c < 0xFB50; }

 private:
  bool forms_;
};

std::vector<TextRun> Runs(std::u32string_view text) {
  TextRun run;
  run.text = Utf8(text);
  run.size = 10;
  return {run};
}

TEST(BidiTextTest, LabelsAreLaidOutJoinedAndInScreenOrder) {
  FiveWideMetrics metrics;
  auto lines = TextLayout::Break(Runs(Cat({kLadayk, U" 500 ", kUmla})), 0, metrics);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(RichText::DecodeUtf8(lines[0].Text()), Cat({kUmlaSeen, U" 500 ", kLadaykSeen}));
  EXPECT_FLOAT_EQ(lines[0].width, 13 * 5);

  // The ligature's second letter takes no room: three glyphs, 15 wide.
  lines = TextLayout::Break(Runs(kSalam), 0, metrics);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].width, 15);
}

TEST(BidiTextTest, WrappedRightToLeftLinesKeepReadingOrderAcrossLines) {
  // "بب لديك سلام" in a box 40 wide: the first two words (35) fill line one, the third goes
  // to line two; each line is then drawn from the right.
  FiveWideMetrics metrics;
  auto lines = TextLayout::Break(Runs(Cat({U"\u0628\u0628 ", kLadayk, U" ", kSalam})), 40, metrics);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(RichText::DecodeUtf8(lines[0].Text()), Cat({kLadaykSeen, U" \uFE90\uFE91"}));
  EXPECT_EQ(RichText::DecodeUtf8(lines[1].Text()), kSalamSeen);
}

TEST(BidiTextTest, RunsKeepTheirStyleWhenReordered) {
  // Rich text: an Arabic word in red, then " 500" in the base colour. On screen the number
  // comes first, at the left, and the red word after it.
  auto runs =
      RichText::Parse(Utf8(Cat({U"<color=red>", kSalam, U"</color> 500"})), 10, Color::White());
  ASSERT_EQ(runs.size(), 2u);
  FiveWideMetrics metrics;
  auto lines = TextLayout::Break(runs, 0, metrics);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pieces.size(), 2u);
  EXPECT_EQ(lines[0].pieces[0].run, 1u);
  EXPECT_EQ(lines[0].pieces[0].text, "500 ");
  EXPECT_FLOAT_EQ(lines[0].pieces[0].x, 0);
  EXPECT_EQ(lines[0].pieces[1].run, 0u);
  EXPECT_EQ(RichText::DecodeUtf8(lines[0].pieces[1].text), kSalamSeen);
  EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 20);
}

TEST(BidiTextTest, AFontWithoutJoinedFormsGetsTheLettersInScreenOrder) {
  // Better unjoined letters than the missing-glyph mark: the letters stay, the ligature
  // falls apart into its two letters, and the order is still right to left.
  FiveWideMetrics metrics(/*presentationForms=*/false);
  auto lines = TextLayout::Break(Runs(kSalam), 0, metrics);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(RichText::DecodeUtf8(lines[0].Text()), U"\u0645\u0627\u0644\u0633");
  EXPECT_FLOAT_EQ(lines[0].width, 20);
}

TEST(BidiTextTest, NewLinesSeparateParagraphsOfEitherDirection) {
  FiveWideMetrics metrics;
  auto lines = TextLayout::Break(Runs(Cat({U"Level 2\n", kSalam, U" 3"})), 0, metrics);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text(), "Level 2");
  EXPECT_EQ(RichText::DecodeUtf8(lines[1].Text()), Cat({U"3 ", kSalamSeen}));
}

TEST(BidiTextTest, WorldLabelsGetTheSameShapingAsUiLabels) {
  FiveWideMetrics metrics;
  EXPECT_EQ(RichText::DecodeUtf8(TextLayout::DisplayLine(Utf8(Cat({kSalam, U" 7"})), metrics)),
            Cat({U"7 ", kSalamSeen}));
  EXPECT_EQ(
      RichText::DecodeUtf8(TextLayout::DisplayLine(Utf8(Cat({kSalam, U"\n", kAla})), metrics)),
      Cat({kSalamSeen, U"\n", kAlaSeen}));
  // Nothing to do for other scripts: the bytes come back as they were, bad ones too.
  EXPECT_EQ(TextLayout::DisplayLine("Ivan \xFF 你好", metrics), "Ivan \xFF 你好");
}

}  // namespace
}  // namespace romp::test
