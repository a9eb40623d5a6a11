/*
 * Checks the typed readers that look up a key in a property map and return the caller's fallback
 * when they cannot use what is there. The reader tests are tables of key and expected result over
 * one shared constant map, so they need no app. The last two tests go through an App: first with
 * no session, then with a session in offline mode whose room is created and given a frame before
 * its properties are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/EngineTestSupport.h"
#include "game/core/RoomValues.h"
#include "net/sync/NetworkSession.h"

// Room and player properties come from other clients: a read of the wrong type or of a key that
// is not there gives the caller's fallback, never a value of another kind.
namespace romp::game {
namespace {

// "Null" is a key that is present with a default-built value, unlike "Missing", which must stay
// out of the map for the fallback cases to work. "String" holds digits, so an int reader that
// parsed text would return 573961 and fail.
const net::PropertyMap kProperties{
    {"Int", net::Value(int32_t{7})},
    {"Negative", net::Value(int32_t{-3})},
    {"Float", net::Value(2.5f)},
    {"String", net::Value("573961")},
    {"Empty", net::Value("")},
    {"True", net::Value(true)},
    {"False", net::Value(false)},
    {"Null", net::Value()},
    {"Vector", net::Value(net::Vector3{1, 2, 3})},
};

struct IntCase {
  const char* key;
  int expected;  // with fallback -1
};

TEST(RoomValues, IntOrReadsOnlyIntsAndFallsBackOtherwise) {
  const IntCase cases[] = {
      {"Missing", -1}, {"Int", 7},   {"Negative", -3}, {"Float", -1}, {"String", -1},
      {"True", -1},    {"Null", -1}, {"Vector", -1},   {"", -1},
  };
  for (const IntCase& c : cases) EXPECT_EQ(IntOr(kProperties, c.key, -1), c.expected) << c.key;
}

struct FloatCase {
  const char* key;
  float expected;  // with fallback 9.5
};

TEST(RoomValues, FloatOrReadsFloatsAndWidensInts) {
  // 9.5 equals no stored value, so a fallback cannot pass for a read. The int 7 widens to exactly
  // 7.0f, which EXPECT_EQ can compare.
  const FloatCase cases[] = {
      {"Missing", 9.5f}, {"Float", 2.5f}, {"Int", 7.0f},    {"String", 9.5f},
      {"True", 9.5f},    {"Null", 9.5f},  {"Vector", 9.5f},
  };
  for (const FloatCase& c : cases)
    EXPECT_EQ(FloatOr(kProperties, c.key, 9.5f), c.expected) << c.key;
}

struct StringCase {
  const char* key;
  const char* expected;  // with fallback "6"
};

TEST(RoomValues, StringOrReadsOnlyStringsAndKeepsAnEmptyOne) {
  const StringCase cases[] = {
      {"Missing", "6"}, {"String", "573961"}, {"Empty", ""}, {"Int", "6"},
      {"Float", "6"},   {"True", "6"},        {"Null", "6"},
  };
  for (const StringCase& c : cases)
    EXPECT_EQ(StringOr(kProperties, c.key, "6"), c.expected) << c.key;
}

struct BoolCase {
  const char* key;
  bool fallback;
  bool expected;
};

TEST(RoomValues, BoolOrReadsOnlyBools) {
  // A bool has two values, so "True" and "False" are read with the opposite fallback: a reader
  // that just returned its fallback would fail there.
  const BoolCase cases[] = {
      {"Missing", true, true}, {"Missing", false, false}, {"True", false, true},
      {"False", true, false},  {"Int", true, true},       {"String", false, false},
      {"Null", true, true},
  };
  for (const BoolCase& c : cases)
    EXPECT_EQ(BoolOr(kProperties, c.key, c.fallback), c.expected) << c.key << " " << c.fallback;
}

TEST(RoomValues, OutsideAnyRoomEveryReadFallsBack) {
  App app(test::QuietApp("no session"));
  EXPECT_EQ(CurrentRoom(app), nullptr);
  EXPECT_EQ(RoomIntOr(app, "Mode", 42), 42);
  EXPECT_EQ(FindValue(kProperties, "Missing"), nullptr);
  ASSERT_NE(FindValue(kProperties, "Int"), nullptr);
  EXPECT_EQ(FindValue(kProperties, "Int")->AsInt(), 7);
}

TEST(RoomValues, RoomIntOrReadsTheRoomTheSessionIsIn) {
  App app(test::QuietApp("offline room"));
  auto& session = net::NetworkSession::Attach(app, {}, nullptr);
  session.client().SetOfflineMode(true);
  // Offline mode alone opens no room, so this read still falls back.
  EXPECT_EQ(RoomIntOr(app, "Bet", -1), -1) << "no room yet";
  net::RoomOptions options;
  options.maxPlayers = 1;
  options.initialProperties = {{"Bet", net::Value(int32_t{2})}, {"Mode", net::Value("6")}};
  session.client().CreateRoom("Offline1", options);
  app.Frame(1.0 / 60);
  ASSERT_NE(CurrentRoom(app), nullptr);
  EXPECT_EQ(RoomIntOr(app, "Bet", -1), 2);
  EXPECT_EQ(RoomIntOr(app, "Mode", -1), -1) << "a mode written as text";
  EXPECT_EQ(RoomIntOr(app, "Missing", -1), -1);
}

}  // namespace
}  // namespace romp::game
