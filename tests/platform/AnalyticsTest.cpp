/*
 * Checks that analytics events are validated, kept in memory and, when the profile has a folder,
 * appended to a log with one JSON object per line. LogEvent returns whether the event was
 * accepted, and a refused event reaches neither the list nor the file. ReadLines splits the log
 * the way a reader would, so any text that broke out of its line would change the line count. The
 * last tests parse the lines again to compare values instead of text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/Analytics.h"

namespace romp {
namespace {

// A file that can't be opened gives an empty list, not an error, so callers that need lines must
// check the count.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each block is one run of the app, and the first App is gone before the second opens the same
// folder. The lines are compared as exact text, which fixes the key order as well as the values.
TEST(Analytics, EventsAreKeptAndAppendedAsLinesToTheProfileFoldersLog) {
  test::TempDir dir;
  {
    App app(test::ProfileApp(dir.path));
    Analytics& analytics = Analytics::Of(app);
    EXPECT_EQ(analytics.logFile(), dir.path / Analytics::kLogFileName);
    // The int64_t is spelled out so that the value is stored as the integer type that std::get
    // asks for below.
    EXPECT_TRUE(analytics.LogEvent("NomerUrovnia", {{"uroven", int64_t{3}}}));
    EXPECT_TRUE(analytics.LogEvent("BatProideno", {{"procents", int64_t{57}}}));
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[0].name, "NomerUrovnia");
    EXPECT_EQ(std::get<int64_t>(analytics.events()[0].parameters[0].second), 3);
  }
  {
    App app(test::ProfileApp(dir.path));
    Analytics::Of(app).LogEvent("click_to_notification", {{"players", int64_t{1}}});
  }
  EXPECT_EQ(
      ReadLines(dir.path / Analytics::kLogFileName),
      (std::vector<std::string>{R"({"event":"NomerUrovnia","parameters":{"uroven":3}})",
                                R"({"event":"BatProideno","parameters":{"procents":57}})",
                                R"({"event":"click_to_notification","parameters":{"players":1}})"}))
      << "a second run appends";
}

// An event logged while switched off is counted as dropped and not held back: after switching on
// again, only the new event is in the file. The file itself does not exist until an event is
// accepted.
TEST(Analytics, SwitchedOffNothingIsKeptOrWritten) {
  test::TempDir dir;
  App app(test::ProfileApp(dir.path));
  Analytics& analytics = Analytics::Of(app);
  analytics.SetEnabled(false);
  EXPECT_FALSE(analytics.LogEvent("NomerUrovnia", {{"uroven", int64_t{0}}}));
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(analytics.dropped(), 1u);
  EXPECT_FALSE(std::filesystem::exists(analytics.logFile()));
  analytics.SetEnabled(true);
  EXPECT_TRUE(analytics.LogEvent("NomerUrovnia", {{"uroven", int64_t{1}}}));
  EXPECT_EQ(ReadLines(analytics.logFile()).size(), 1u);
}

// The value holds a quote, a line break and a backslash, and all must come out escaped so the
// event stays on one line. In the raw string, \n is a backslash and an n, not a line break. Names
// get no such escaping: a bad one, such as one of 41 characters, refuses the whole event, and so
// does a bad parameter key.
TEST(Analytics, StringValuesCannotBreakALineAndBadNamesAreRefused) {
  test::TempDir dir;
  App app(test::ProfileApp(dir.path));
  Analytics& analytics = Analytics::Of(app);
  EXPECT_TRUE(analytics.LogEvent("e", {{"s", std::string("a\"b\n{\"event\":\"forged\"}\\")}}));
  EXPECT_EQ(ReadLines(analytics.logFile()),
            (std::vector<std::string>{
                R"({"event":"e","parameters":{"s":"a\"b\n{\"event\":\"forged\"}\\"}})"}));
  for (std::string bad :
       {std::string(), std::string("has space"), std::string("new\nline"), std::string(41, 'a')}) {
    EXPECT_FALSE(analytics.LogEvent(bad)) << bad;
  }
  EXPECT_FALSE(analytics.LogEvent("ok", {{"bad key", int64_t{1}}}));
  EXPECT_EQ(analytics.events().size(), 1u);
}

TEST(Analytics, AnInMemoryProfileKeepsEventsInMemoryOnly) {
  App app(test::QuietApp());
  Analytics& analytics = Analytics::Of(app);
  EXPECT_TRUE(analytics.logFile().empty());
  EXPECT_TRUE(analytics.LogEvent("NomerUrovnia", {{"uroven", int64_t{2}}, {"x", 0.5}}));
  EXPECT_EQ(Analytics::ToJsonLine(analytics.events()[0]),
            R"({"event":"NomerUrovnia","parameters":{"uroven":2,"x":0.5}})");
}

TEST(Analytics, AwkwardParameterTextsReadBackFromTheLogUnchanged) {
  // The text with a nul needs its explicit length, 3 + 1 + 4 = 8, since a plain literal would be
  // cut at the nul. The space after \x7f is needed as well: the e of "end" is a hex digit and
  // would join the escape.
  const std::vector<std::string> texts = {
      "quote\"in\"side",
      "back\\slash\\",
      std::string("control\x01\x1f\n\t\r\x7f end"),
      std::string("nul\0byte", 8),
      "non-ASCII: Ñandú 東京 🎉",
      "\"},\"event\":\"forged",
  };
  test::TempDir dir;
  App app(test::ProfileApp(dir.path));
  Analytics& analytics = Analytics::Of(app);
  for (const std::string& text : texts)
    ASSERT_TRUE(analytics.LogEvent("nick", {{"name", text}, {"level", int64_t{-7}}, {"f", 2.5}}));
  const std::vector<std::string> lines = ReadLines(analytics.logFile());
  ASSERT_EQ(lines.size(), texts.size()) << "one line per event";
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    // The ordered type keeps the keys as written. Plain nlohmann::json sorts them, so "f" would
    // come first and the order check below would fail.
    const auto line = nlohmann::ordered_json::parse(lines[i]);
    EXPECT_EQ(line.at("event"), "nick");
    const auto& parameters = line.at("parameters");
    EXPECT_EQ(parameters.at("name"), texts[i]);
    EXPECT_EQ(parameters.at("level"), -7);
    EXPECT_EQ(parameters.at("f"), 2.5);
    EXPECT_EQ(parameters.begin().key(), "name") << "parameters keep their order";
    // Only event and parameters may sit at the top level. A text that closed its string early
    // could have added a key there.
    EXPECT_EQ(line.size(), 2u) << "nothing forged into the line";
  }
}

// JSON has no infinity, so it is written as null, and a byte that is not valid UTF-8 becomes the
// replacement character U+FFFD, the bytes EF BF BD. ToJsonLine is static, so no App is needed.
TEST(Analytics, ALineStaysValidForNonFiniteFloatsAndBytesThatAreNotUtf8) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  const std::string broken = std::string("a\xFF") + "b";
  const Analytics::Event event{"e",
                               {{"inf", std::numeric_limits<double>::infinity()}, {"s", broken}}};
  const auto line = nlohmann::json::parse(Analytics::ToJsonLine(event));
  EXPECT_TRUE(line.at("parameters").at("inf").is_null());
  EXPECT_EQ(line.at("parameters").at("s"), std::string("a\xEF\xBF\xBD") + "b");
}

}  // namespace
}  // namespace romp
