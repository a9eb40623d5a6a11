// The bots' JSON lines: whatever bytes a nickname or room name holds, each line is one valid
// JSON object that reads back to the same values, in the documented key order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/romp-bots/BotJson.h"

namespace romp {
namespace {

// Names a player could pick, and the one kind of byte that cannot survive.
const std::vector<std::string>& AwkwardNames() {
  // The explicit length 8 keeps the NUL byte and what follows it; built from the bare literal, the
  // string would end at "nul". The last name tries to close its own JSON string and add a key.
  static const std::vector<std::string> names = {
      "plain",
      "quote\"in\"side",
      "back\\slash\\",
      std::string("control\x01\x1f\n\t\r end"),
      std::string("nul\0byte", 8),
      "non-ASCII: Ñandú 東京 🎉",
      "\",\"forged\":\"yes",
  };
  return names;
}

TEST(BotJson, AwkwardNicknamesAndRoomsReadBackUnchanged) {
  for (const std::string& name : AwkwardNames()) {
    SCOPED_TRACE(name);
    const std::string hub = ToJsonLine(HubBotLine{"Bot1", "Hub-" + name, name, 2, 3});
    // A newline inside a value has to be escaped, because a raw one would split the record for a
    // reader that goes line by line.
    ASSERT_EQ(hub.find('\n'), std::string::npos) << "one line";
    const auto h = nlohmann::ordered_json::parse(hub);
    EXPECT_EQ(h.at("nickname"), name);
    EXPECT_EQ(h.at("room"), "Hub-" + name);
    // Five is the number of keys a hub line has; a name written without escaping its quotes could
    // add "forged" and raise the count.
    EXPECT_EQ(h.size(), 5u) << "nothing forged into the line";

    // The name fills all three free-text fields. Coins before and after differ (10 and 250), as do
    // the two flags, so a swapped pair would show below.
    const PartyBotLine line{"Bot2", name, 6, name, 120, 1, 10, 250, true, false, name};
    const auto p = nlohmann::ordered_json::parse(ToJsonLine(line));
    EXPECT_EQ(p.at("nickname"), name);
    EXPECT_EQ(p.at("room"), name);
    EXPECT_EQ(p.at("coinsAfter"), 250);
    EXPECT_EQ(p.at("backAtMenu"), true);
    EXPECT_EQ(p.at("duels"), name);
  }
}

TEST(BotJson, KeysComeInTheDocumentedOrder) {
  // Parsing into ordered_json matters: it keeps keys as they stand in the text, while plain
  // nlohmann::json sorts them and would hide a wrong order.
  const auto keys = [](const std::string& text) {
    const auto object = nlohmann::ordered_json::parse(text);
    std::vector<std::string> out;
    for (const auto& item : object.items()) out.push_back(item.key());
    return out;
  };
  // Default-built lines are enough here, and they also show that empty or zero values do not make
  // a key disappear.
  EXPECT_EQ(keys(ToJsonLine(HubBotLine{})),
            (std::vector<std::string>{"bot", "room", "nickname", "others", "players"}));
  EXPECT_EQ(keys(ToJsonLine(PartyBotLine{})),
            (std::vector<std::string>{"bot", "nickname", "mode", "room", "fullScore", "place",
                                      "coinsBefore", "coinsAfter", "backAtMenu", "gaveUp",
                                      "duels"}));
  EXPECT_EQ(keys(ToJsonLine(RelayLine{})),
            (std::vector<std::string>{"rooms", "clients", "sent", "delivered", "expected",
                                      "delivered_per_s", "p50_ms", "p99_ms", "max_ms"}));
}

TEST(BotJson, BytesThatAreNotUtf8StillMakeAValidLine) {
  // 0xFF can never occur in UTF-8, and 0xC3 must be followed by a continuation byte, which the
  // space is not. Each becomes one U+FFFD, the bytes EF BF BD, and the text around them stays.
  const std::string broken = "bad\xFF\xC3 tail";
  const std::string text = ToJsonLine(HubBotLine{"Bot1", "Hub-1", broken, 0, 1});
  const auto line = nlohmann::json::parse(text);  // throws on an invalid line
  EXPECT_EQ(line.at("nickname"), "bad\xEF\xBF\xBD\xEF\xBF\xBD tail");
  EXPECT_EQ(line.at("room"), "Hub-1");
}

TEST(BotJson, RelayNumbersKeepTheirValues) {
  // The sent count is above 4294967295, so a 32-bit step on the way would change it. The fractions
  // are exact in binary, which makes plain equality fair.
  const RelayLine relay{1000, 4000, 123456789012ull, 5, 6, 1234.5, 0.25, 21.75, 1e3};
  const auto line = nlohmann::json::parse(ToJsonLine(relay));
  EXPECT_EQ(line.at("sent"), 123456789012ull);
  EXPECT_EQ(line.at("delivered_per_s"), 1234.5);
  EXPECT_EQ(line.at("p99_ms"), 21.75);
  EXPECT_EQ(line.at("max_ms"), 1000.0);
}

}  // namespace
}  // namespace romp
