/*
 * Pins down the digit string that holds the scenes of a game, the functions that write it and
 * those that read it back. A mix is five different digits from 3 to 9 followed by 1, the results
 * scene; another mode gives its scene number, mode + 2, followed by 1. The string travels in the
 * room's properties together with the current position, and other players can send anything there,
 * so many rows feed missing, mistyped or extreme values and expect a fixed fallback. The last
 * tests cover the searches that pick a room from a list. Seeded generators make every draw
 * repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/Random.h"
#include "game/core/NetworkKeys.h"
#include "game/online/LevelSequence.h"

namespace romp::game {
namespace {

using net::PropertyMap;
using net::Value;

TEST(LevelSequence, NumbersOfLevelsIsFiveDifferentPartyLevelsThenTheResults) {
  std::set<char> firsts;
  for (uint64_t seed : {1u, 2u, 3u, 7u, 11u, 42u, 99u, 1234u, 65535u, 4000000001u}) {
    SCOPED_TRACE(seed);
    Random random(seed);
    const std::string sequence = LevelSequence::NumbersOfLevels(random);
    ASSERT_EQ(sequence.size(), 6u) << sequence;
    EXPECT_EQ(sequence.back(), '1');
    // Leaves out the closing '1'. A set drops repeats, so a size of 5 proves that the levels
    // differ.
    std::set<char> levels(sequence.begin(), sequence.end() - 1);
    EXPECT_EQ(levels.size(), 5u) << sequence;
    for (char c : levels) {
      EXPECT_GE(c, '3') << sequence;
      EXPECT_LE(c, '9') << sequence;
    }
    // Redrawing on a match keeps the draws in their order: the levels are the first five
    // different values the generator gives, and nothing more is drawn after the fifth.
    Random draws(seed);
    std::string expected;
    while (expected.size() < 5) {
      // Range excludes its upper end here, so 3 to 10 gives the digits '3' to '9'.
      char c = static_cast<char>('0' + draws.Range(3, 10));
      // A repeated digit is thrown away but has still used up a draw: 4, 7, 4, 3 builds "473" from
      // four draws.
      if (expected.find(c) == std::string::npos) expected += c;
    }
    EXPECT_EQ(sequence, expected + "1");
    // The next raw value agrees only if both generators have advanced equally far. An extra draw
    // inside NumbersOfLevels would shift everything drawn later from the same generator, such as
    // the bet and the island of a new room.
    EXPECT_EQ(random.NextUInt64(), draws.NextUInt64()) << "the same number of draws";
    firsts.insert(sequence.front());
  }
  EXPECT_GE(firsts.size(), 3u) << "the first level varies with the seed";
}

TEST(LevelSequence, EveryPartyLevelTurnsUpAndNoOtherScene) {
  std::set<char> seen;
  Random random(5);
  // 200 sequences give 1000 levels, ample for all seven digits to turn up; substr leaves out the
  // closing results digit.
  for (int i = 0; i < 200; ++i)
    for (char c : LevelSequence::NumbersOfLevels(random).substr(0, 5)) seen.insert(c);
  EXPECT_EQ(seen, (std::set<char>{'3', '4', '5', '6', '7', '8', '9'}));
}

TEST(LevelSequence, AModeOtherThanMixPlaysItsSceneThenTheResults) {
  struct Case {
    int mode;
    const char* sequence;
  };
  // Mode 3 gives scene 5 and so "51"; mode -2 gives "01"; mode 8 gives the two-digit scene 10 and
  // so "101". For INT_MAX the sum 2147483649 no longer fits an int, so it has to be formed in a
  // wider type.
  for (Case c : {Case{3, "51"}, Case{-2, "01"}, Case{8, "101"}, Case{1, "31"}, Case{7, "91"},
                 Case{10, "121"}, Case{INT_MAX, "21474836491"}}) {
    EXPECT_EQ(LevelSequence::SequenceOfMode(c.mode), c.sequence) << c.mode;
  }
}

TEST(LevelSequence, ANewGameRoomStartsAtItsFirstLevelNotStarted) {
  struct Case {
    int mode, levelMode;
    bool withBlock;
    const char* sequence;  // empty: a drawn mix
  };
  for (const Case& k : {Case{6, 6, true, "81"}, Case{-2, -2, true, "01"}, Case{9, 9, true, "111"},
                        Case{0, 0, true, ""}, Case{3, 3, false, "51"}, Case{0, 0, false, ""}}) {
    SCOPED_TRACE(std::to_string(k.mode) + (k.withBlock ? " from the hub" : " from the menu"));
    for (uint64_t seed : {1u, 5u, 77u, 4000000001u}) {
      Random random(seed);
      const PropertyMap p =
          LevelSequence::NewGameRoomProperties(random, k.mode, k.levelMode, k.withBlock);
      EXPECT_EQ(p.at(RoomKeys::kMode), Value(k.mode));
      EXPECT_EQ(p.at(RoomKeys::kCurrentNumberLevel), Value(0));
      EXPECT_EQ(p.at(RoomKeys::kStart), Value(false));
      EXPECT_EQ(p.at(RoomKeys::kServerTime), Value(0));
      EXPECT_EQ(p.count(RoomKeys::kBlock), k.withBlock ? 1u : 0u);
      // The default -1 lies outside both ranges, so a value that is not an int fails the range
      // checks as well.
      const int bet = p.at(RoomKeys::kBet).AsInt(-1), island = p.at(RoomKeys::kIsland).AsInt(-1);
      EXPECT_TRUE(bet >= 0 && bet < 20) << bet;
      EXPECT_TRUE(island >= 0 && island < 360) << island;
      const std::string sequence = p.at(RoomKeys::kNumbersLevelsInGame).AsString();
      // Tests the first character, so an empty string means a drawn mix, whose digits change with
      // the seed; just its length of 6 can be fixed.
      if (*k.sequence)
        EXPECT_EQ(sequence, k.sequence);
      else
        EXPECT_EQ(sequence.size(), 6u) << sequence;
    }
  }
}

TEST(LevelSequence, TheSceneAtAPositionNeverReadsPastTheSequence) {
  struct Case {
    const char* sequence;
    int position;
    int scene;
  };
  // A position counts characters, not scenes: "573961" at 3 gives 9, while "101" at 1 gives 0
  // although the string was written for scene 10. Whatever is not a digit inside the string, as
  // with "5x" at 1, "-5" at 0 or a position outside it, falls back to scene 1.
  for (Case c : {Case{"51", 0, 5}, Case{"51", 1, 1}, Case{"51", 2, 1}, Case{"51", -1, 1},
                 Case{"573961", 3, 9}, Case{"573961", 5, 1}, Case{"01", 0, 0}, Case{"101", 1, 0},
                 Case{"5x", 1, 1}, Case{"-5", 0, 1}, Case{"", 0, 1}, Case{"51", INT_MAX, 1},
                 Case{"51", INT_MIN, 1}}) {
    EXPECT_EQ(LevelSequence::SceneAt(c.sequence, c.position), c.scene)
        << c.sequence << " @" << c.position;
  }
}

TEST(LevelSequence, TheRoomsNextSceneTakesMissingOrMistypedValuesAsTheDefaults) {
  struct Case {
    const char* what;
    PropertyMap room;
    int scene;
  };
  // A bad sequence and a bad position fall back differently. Without a usable sequence the scene
  // is 1; a position of the wrong type counts as 0, so "81" with the text "1" as position gives 8
  // and not 1.
  const Case cases[] = {
      {"nothing", {}, 1},
      {"sequence only", {{RoomKeys::kNumbersLevelsInGame, Value("473961")}}, 4},
      {"second level",
       {{RoomKeys::kNumbersLevelsInGame, Value("473961")},
        {RoomKeys::kCurrentNumberLevel, Value(1)}},
       7},
      {"past the end",
       {{RoomKeys::kNumbersLevelsInGame, Value("81")}, {RoomKeys::kCurrentNumberLevel, Value(2)}},
       1},
      {"negative position",
       {{RoomKeys::kNumbersLevelsInGame, Value("81")}, {RoomKeys::kCurrentNumberLevel, Value(-3)}},
       1},
      {"sequence not a string", {{RoomKeys::kNumbersLevelsInGame, Value(81)}}, 1},
      {"position not an int",
       {{RoomKeys::kNumbersLevelsInGame, Value("81")}, {RoomKeys::kCurrentNumberLevel, Value("1")}},
       8},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelSequence::SceneOfRoom(c.room), c.scene) << c.what;
}

TEST(LevelSequence, TheStartSceneFollowsTheMode) {
  const PropertyMap mix{{RoomKeys::kNumbersLevelsInGame, Value("473961")},
                        {RoomKeys::kCurrentNumberLevel, Value(0)}};
  const PropertyMap single{{RoomKeys::kNumbersLevelsInGame, Value("51")}};
  struct Case {
    int mode;
    const PropertyMap* room;
    int scene;
  };
  const PropertyMap none;
  // Only mode 0 reads the room: the mix starts at 4, an empty room at 1. Modes from 1 to 10 give
  // mode + 2 even when the room holds another sequence, so 7 gives 9 with the mix, and two-digit
  // scenes such as 10 and 12 can be reached. Mode -2 gives scene 2, although its sequence begins
  // with 0. Modes outside these give 1.
  for (Case c : {Case{-2, &mix, 2}, Case{-2, &none, 2}, Case{0, &mix, 4}, Case{0, &none, 1},
                 Case{1, &mix, 3}, Case{3, &single, 5}, Case{6, &none, 8}, Case{7, &mix, 9},
                 Case{8, &none, 10}, Case{10, &none, 12}, Case{-1, &mix, 1}, Case{11, &mix, 1},
                 Case{-3, &none, 1}, Case{INT_MAX, &none, 1}, Case{INT_MIN, &none, 1}}) {
    EXPECT_EQ(LevelSequence::StartScene(c.mode, *c.room), c.scene) << c.mode;
  }
}

TEST(LevelSequence, TheBetRowStaysOnTheCourse) {
  struct Case {
    Value bet;
    int row;
  };
  // Values are clamped to 0 to 19, so 5000 becomes 19 and -1 becomes 0. Another type counts as 0
  // without conversion: neither "3" nor 3.5 turns into row 3.
  for (const Case& c : {Case{Value(7), 7}, Case{Value(0), 0}, Case{Value(19), 19},
                        Case{Value(20), 19}, Case{Value(5000), 19}, Case{Value(-1), 0},
                        Case{Value(INT_MIN), 0}, Case{Value("3"), 0}, Case{Value(3.5f), 0}}) {
    EXPECT_EQ(LevelSequence::BetRow({{RoomKeys::kBet, c.bet}}), c.row) << c.bet.ToString();
  }
  EXPECT_EQ(LevelSequence::BetRow({}), 0);
}

// Player counts are narrowed to uint8_t, so rows must stay within 0 to 255.
net::RoomListEntry Listed(std::string name, int players, int max, PropertyMap properties,
                          bool open = true) {
  net::RoomListEntry room;
  room.name = std::move(name);
  room.playerCount = static_cast<uint8_t>(players);
  room.maxPlayers = static_cast<uint8_t>(max);
  room.open = open;
  room.properties = std::move(properties);
  return room;
}

PropertyMap ModeProps(int mode, bool started = false) {
  return {{RoomKeys::kMode, Value(mode)}, {RoomKeys::kStart, Value(started)}};
}

TEST(LevelSequence, TheSearchByModeTakesTheFirstListedRoomOfTheModeWithASeat) {
  // Order is part of the test. Three rooms meant for mode 6 come before "Game-running", and each
  // fails for one reason: full, closed, or a mode stored as text. "Game-later" would fit too but
  // comes after it.
  const std::vector<net::RoomListEntry> rooms = {
      Listed("GAME-1", 2, 7, {}),                                  // hub room: no mode
      Listed("Game-full", 4, 4, ModeProps(6)),                     // full
      Listed("Game-closed", 1, 4, ModeProps(6), false),            // closed
      Listed("Game-text", 1, 4, {{RoomKeys::kMode, Value("6")}}),  // mode of the wrong type
      Listed("Game-three", 1, 4, ModeProps(3)),                    // another mode
      Listed("Game-running", 3, 4, ModeProps(6, true)),            // started, with a seat
      Listed("Game-later", 1, 4, ModeProps(6)),
      Listed("Game-course", 7, 8, ModeProps(8)),
  };
  struct Case {
    int mode;
    const char* room;  // null: none qualifies
  };
  // Modes 0 and -2 are in no entry. Mode 0 also shows that the hub room's missing mode is not
  // taken for 0.
  for (Case c : {Case{6, "Game-running"}, Case{3, "Game-three"}, Case{8, "Game-course"},
                 Case{0, nullptr}, Case{-2, nullptr}}) {
    const net::RoomListEntry* found = LevelSequence::FindRoomOfMode(rooms, c.mode);
    if (!c.room) {
      // The message is built only when the check fails, that is when found is not null, so reading
      // its name here cannot hit a null pointer.
      EXPECT_EQ(found, nullptr) << c.mode << " found " << found->name;
    } else {
      ASSERT_NE(found, nullptr) << c.mode;
      EXPECT_EQ(found->name, c.room) << c.mode;
    }
  }
  EXPECT_EQ(LevelSequence::FindRoomOfMode({}, 6), nullptr);
}

TEST(LevelSequence, TheAnyRoomSearchSkipsHubRoomsAndFullRooms) {
  std::vector<net::RoomListEntry> rooms = {
      Listed("GAME-1", 2, 7, {}),
      Listed("Game-full", 4, 4, ModeProps(0)),
      Listed("Game-duels", 2, 4, ModeProps(-2, true)),
      Listed("Game-mix", 1, 4, ModeProps(0)),
  };
  // Neither the negative mode nor the started flag of "Game-duels" rules it out; it has a mode and
  // a free seat and comes first.
  const net::RoomListEntry* found = LevelSequence::FindAnyGameRoom(rooms);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "Game-duels");
  // Removes the two rooms that qualify and keeps the hub room and the full one. found must not be
  // read after this, because erase invalidates pointers to the removed elements.
  rooms.erase(rooms.begin() + 2, rooms.end());
  EXPECT_EQ(LevelSequence::FindAnyGameRoom(rooms), nullptr);
}

}  // namespace
}  // namespace romp::game
