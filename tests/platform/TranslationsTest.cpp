/*
 * Checks how a text is found for a language and key: in that language's table, else in the English
 * one, else the key itself is shown. Most tests write small JSON tables to a temporary directory,
 * load them, and then compare lookups and count log lines; one reads the tables the game ships.
 * Others cover damaged or absent tables, the choice between a stored and a device language, and
 * finding a language by its English name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "PlatformTestSupport.h"
#include "platform/Translations.h"

namespace romp {
namespace {

// Positions in the list of fourteen languages, where English is 0 and Chinese is the last. They
// have to follow the order of Translations::kCodes.
constexpr int kRussian = 1, kArabic = 6, kGerman = 7, kChinese = 13;

// Counts matching lines instead of just finding one, so a test can tell a single report from a
// repeated one.
size_t LinesWith(App& app, std::string_view fragment) {
  size_t n = 0;
  for (const auto& line : app.log().Lines())
    if (line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// A language folder with an English table of three texts and a Russian one that has only
// the first: what a table one translation short looks like.
struct SmallTables {
  // The order of these members matters: texts is built on app, and the directory, declared first,
  // is removed last. The constructor only writes files, so a test can replace a table before it
  // calls Load.
  test::TempDir dir;
  App app{test::QuietApp("translations")};
  Translations texts{app};
  SmallTables() {
    Write("en", R"({"greeting": "Hello", "farewell": "Goodbye", "thanks": "Thanks"})");
    Write("ru", R"({"greeting": "Привет"})");
    Write("de", R"({"greeting": "Hallo", "farewell": "Tschüss", "thanks": "Danke"})");
  }
  // Writing a code a second time replaces its whole table, as the stream truncates the file.
  void Write(const std::string& code, const std::string& json) {
    std::ofstream(dir.path / (code + ".json")) << json;
  }
};

struct LookupCase {
  const char* what;
  int language;
  const char* key;
  const char* shown;
  size_t logLines;  // lines naming the key after three lookups
};

TEST(TranslationsTest, MissingTextsFallBackToEnglishAndAreLoggedOnce) {
  const LookupCase cases[] = {
      {"a language's own text", kGerman, "farewell", "Tschüss", 0},
      {"a key the table lacks shows English", kRussian, "farewell", "Goodbye", 1},
      {"a table that does not exist shows English", kChinese, "thanks", "Thanks", 1},
      {"a language outside the list shows English", 14, "greeting", "Hello", 0},
      {"a negative language shows English", -1, "farewell", "Goodbye", 0},
      {"a key no table has shows itself", kGerman, "no.such.key", "no.such.key", 1},
  };
  // Fresh tables and a fresh app for each case keep the log lines of one from being counted in the
  // next.
  for (const auto& c : cases) {
    SmallTables t;
    ASSERT_TRUE(t.texts.Load(t.dir.path)) << c.what;
    // An index outside the list is turned into English here, so the lookups that follow are plain
    // English hits and log no line naming the key. That is why 14 and -1 expect 0 lines.
    t.texts.SetLanguage(c.language);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.texts.Text(c.key), c.shown) << c.what;
    // Three lookups leaving one line show that a gap is not reported again. The quotes around the
    // key keep the match to the key itself.
    EXPECT_EQ(LinesWith(t.app, std::string("\"") + c.key + "\""), c.logLines) << c.what;
  }
}

TEST(TranslationsTest, AShortTableKeepsWhatItHasAndSaysHowMuchIsMissing) {
  SmallTables t;
  ASSERT_TRUE(t.texts.Load(t.dir.path));
  // This form of Text takes the language as an argument, so the current language need not be set.
  EXPECT_EQ(t.texts.Text(kRussian, "greeting"), "Привет");
  EXPECT_EQ(t.texts.Text(kRussian, "thanks"), "Thanks");
  EXPECT_TRUE(t.texts.Has(kRussian, "greeting"));
  EXPECT_FALSE(t.texts.Has(kRussian, "thanks"));
  // The Russian table has only the greeting, so farewell and thanks are the 2 missing out of 3.
  EXPECT_EQ(LinesWith(t.app, "ru has no text for 2 of 3 keys"), 1u);
  // The other tables are whole or absent: no summary for them.
  EXPECT_EQ(LinesWith(t.app, "de has no text"), 0u);
}

TEST(TranslationsTest, ALanguageOutsideTheListIsLoggedAndEnglishIsUsed) {
  SmallTables t;
  ASSERT_TRUE(t.texts.Load(t.dir.path));
  // Choosing German first shows that a bad index resets the language to English and does not leave
  // the previous choice standing.
  t.texts.SetLanguage(kGerman);
  t.texts.SetLanguage(20);
  EXPECT_EQ(t.texts.language(), Translations::kEnglish);
  EXPECT_EQ(t.texts.Text("greeting"), "Hello");
  EXPECT_EQ(LinesWith(t.app, "no language 20"), 1u);
}

TEST(TranslationsTest, BadTablesAreReportedAndTheRestStillLoads) {
  SmallTables t;
  // Two entries are unusable, the number and the key that English lacks, which gives the count of
  // 2 in the log.
  t.Write("de", R"({"greeting": "Hallo", "farewell": 7, "typo": "Tippfehler"})");
  t.Write("ru", "{ not json");
  // Load succeeds as long as the English table is good. The broken Russian file costs only its own
  // texts, and its lookups fall back to English.
  ASSERT_TRUE(t.texts.Load(t.dir.path));
  EXPECT_EQ(t.texts.Text(kGerman, "greeting"), "Hallo");
  EXPECT_EQ(t.texts.Text(kGerman, "farewell"), "Goodbye") << "a number is not a text";
  EXPECT_FALSE(t.texts.Has(kGerman, "typo")) << "a key English lacks is dropped";
  EXPECT_EQ(LinesWith(t.app, "dropped 2 entries"), 1u);
  EXPECT_EQ(t.texts.Text(kRussian, "greeting"), "Hello");
  EXPECT_TRUE(t.app.log().ContainsError("ru.json is not a JSON object"));
}

TEST(TranslationsTest, WithoutAnEnglishTableKeysShowThemselves) {
  test::TempDir empty;
  App app(test::QuietApp("translations"));
  Translations texts(app);
  // English is the table the others fall back on, so Load reports failure without it. Lookups
  // still work afterwards and return the key.
  EXPECT_FALSE(texts.Load(empty.path));
  EXPECT_TRUE(app.log().ContainsError("en.json"));
  EXPECT_EQ(texts.Text("greeting"), "greeting");
}

TEST(TranslationsTest, ThePlayersChoiceOverridesTheSystemLanguage) {
  // A stored value of 0 means the device's language, and 1 to 14 pick a list entry. Anything else
  // gives the fallback without asking the device: 15 would mean index 14, one past the last, so
  // the result is 2 although the device says German.
  struct Case {
    int stored;
    const char* system;
    int fallback;
    int chosen;
  };
  const Case cases[] = {
      {0, "German", 0, kGerman},     // follow the device
      {1, "German", 0, 0},           // entry 1 is English, whatever the device says
      {7, "English", 0, kArabic},    // entry n is language n - 1
      {14, "English", 0, kChinese},  // the last entry
      {0, "Japanese", 3, 3},         // a device language outside the list keeps the default
      {0, "Unknown", 0, 0},
      {15, "German", 2, 2},  // a stored value past the list is not a language
      {-1, "German", 2, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Translations::ChooseLanguage(c.stored, c.system, c.fallback), c.chosen)
        << "stored " << c.stored << ", device " << c.system;
}

// The tables the game ships: every language is there, each names itself, and the texts
// that exist in all fourteen languages are not English copies.
TEST(TranslationsTest, TheShippedTablesCoverEveryLanguage) {
  App app(test::QuietApp("translations"));
  // Of hands out the app's own instance with the shipped tables already in it, so no Load is
  // called here.
  Translations& texts = Translations::Of(app);
  EXPECT_EQ(app.log().ErrorCount(), 0u);
  EXPECT_FALSE(app.log().Contains("dropped")) << "every shipped key is one English has";
  EXPECT_FALSE(app.log().Contains("cannot read"));
  // Sets drop duplicates, so fourteen entries from fourteen languages prove that no two share a
  // text. A title copied from English would leave fewer.
  std::set<std::string> names, titles;
  for (int language = 0; language < Translations::kLanguageCount; ++language) {
    EXPECT_TRUE(texts.Has(language, "language.name")) << Translations::kCodes[language];
    EXPECT_TRUE(texts.Has(language, "reminder.title")) << Translations::kCodes[language];
    EXPECT_TRUE(texts.Has(language, "rate.question")) << Translations::kCodes[language];
    names.insert(texts.Text(language, "language.name"));
    titles.insert(texts.Text(language, "reminder.title"));
  }
  EXPECT_EQ(names.size(), 14u);
  EXPECT_EQ(titles.size(), 14u);
  EXPECT_EQ(texts.Text(kArabic, "reminder.title"), "لقد حصلت على مكافأة!");
}

TEST(TranslationsTest, SystemLanguagesAreFoundByTheirEnglishNames) {
  // Every name must lead back to its own index, which also rules out two languages sharing a name.
  for (int i = 0; i < Translations::kLanguageCount; ++i)
    EXPECT_EQ(Translations::IndexOfLanguage(Translations::kNames[i]), i);
  EXPECT_EQ(Translations::IndexOfLanguage("Japanese"), -1);
  EXPECT_EQ(Translations::IndexOfLanguage(""), -1);
}

}  // namespace
}  // namespace romp
