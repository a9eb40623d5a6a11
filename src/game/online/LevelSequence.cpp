/*
 * Encodes a game's course as a string of one-digit scene numbers ending with the results scene,
 * and reads it back by position. NewGameRoomProperties stores the string with position 0 in a new
 * room's properties, from which SceneOfRoom and StartScene later find the scene to load. Reading
 * falls back to the results scene when the string or position is unusable. The room finders pick
 * the first listed room that has a mode and a free seat.
 */
#include "game/online/LevelSequence.h"

#include <cstdint>

#include "engine/Random.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"

namespace romp::game::LevelSequence {

namespace {

constexpr int kLevelCount = 5;

int DrawLevel(Random& random) {
  return random.Range(Scenes::kFirstPartyLevel, Scenes::kLastPartyLevel + 1);
}

}  // namespace

// Draws distinct levels, so the party range must hold at least kLevelCount of them or the loop
// would not end.
std::string NumbersOfLevels(Random& random) {
  std::vector<int> levels{DrawLevel(random)};
  while (levels.size() < kLevelCount) {
    int b = DrawLevel(random);
    // Scan the list, drawing again on every match, until a whole scan passes unchanged.
    bool changed = true;
    // One scan is not enough, as a redraw can hit a level already passed: with 3 and 5 listed, a 5
    // redrawn as 3 is only caught by the next scan.
    while (changed) {
      changed = false;
      for (int level : levels)
        if (level == b) {
          b = DrawLevel(random);
          changed = true;
        }
    }
    levels.push_back(b);
  }
  std::string sequence;
  for (int level : levels) sequence += std::to_string(level);
  return sequence + std::to_string(Scenes::kFinalResults);
}

// The scene is the mode plus 2, so mode 3 gives "5" followed by the results scene. SceneAt reads
// one character per position, which fits modes up to 7.
std::string SequenceOfMode(int mode) {
  // Widened: a mode near the int limit must not overflow into a scene of its own.
  return std::to_string(static_cast<int64_t>(mode) + 2) + std::to_string(Scenes::kFinalResults);
}

std::string SequenceFor(Random& random, int mode) {
  return mode == Modes::kMix ? NumbersOfLevels(random) : SequenceOfMode(mode);
}

net::PropertyMap NewGameRoomProperties(Random& random, int mode, int levelMode, bool withBlock) {
  // Drawn in this order (bet, island, levels) so a seeded run keeps its rooms.
  const int bet = random.Range(0, kBetRows);
  const int island = random.Range(0, 360);
  net::PropertyMap properties{
      {RoomKeys::kBet, net::Value(bet)},
      {RoomKeys::kIsland, net::Value(island)},
      {RoomKeys::kCurrentNumberLevel, net::Value(0)},
      {RoomKeys::kNumbersLevelsInGame, net::Value(SequenceFor(random, levelMode))},
      {RoomKeys::kStart, net::Value(false)},
      {RoomKeys::kMode, net::Value(mode)},
      {RoomKeys::kServerTime, net::Value(0)},
  };
  if (withBlock) properties[RoomKeys::kBlock] = net::Value("");
  return properties;
}

// For the sequence "35", position 1 gives 5, while position 2 or -1 gives the results scene.
int SceneAt(const std::string& sequence, int position) {
  if (position < 0 || static_cast<size_t>(position) >= sequence.size())
    return Scenes::kFinalResults;
  const char c = sequence[static_cast<size_t>(position)];
  if (c < '0' || c > '9') return Scenes::kFinalResults;
  return c - '0';
}

int SceneOfRoom(const net::PropertyMap& room) {
  return SceneOfRoomAt(room, IntOr(room, RoomKeys::kCurrentNumberLevel, 0));
}

int SceneOfRoomAt(const net::PropertyMap& room, int position) {
  const std::string sequence =
      StringOr(room, RoomKeys::kNumbersLevelsInGame, std::to_string(Scenes::kFinalResults));
  return SceneAt(sequence, position);
}

// Only the mix reads the room's sequence; the other modes have a scene fixed by the mode itself.
int StartScene(int mode, const net::PropertyMap& room) {
  if (mode == Modes::kDuels) return Scenes::kDuels;
  if (mode == Modes::kMix) return SceneOfRoom(room);
  if (Modes::IsSinglePartyLevel(mode) || Modes::IsCheckpointCourse(mode))
    return Scenes::SceneOfMode(mode);
  return Scenes::kFinalResults;
}

// Clamps the stored row into 0 to kBetRows - 1, so it can serve as an index: -1 becomes 0 and
// kBetRows becomes the last row.
int BetRow(const net::PropertyMap& room) {
  const int row = IntOr(room, RoomKeys::kBet, 0);
  if (row < 0) return 0;
  return row >= kBetRows ? kBetRows - 1 : row;
}

// A value that is not an int32 counts as no mode, and `mode` is written only on success.
bool RoomMode(const net::PropertyMap& properties, int& mode) {
  const net::Value* v = FindValue(properties, RoomKeys::kMode);
  const auto* m = v ? v->Get<int32_t>() : nullptr;
  if (!m) return false;
  mode = *m;
  return true;
}

bool HasSeat(const net::RoomListEntry& room) {
  return room.open && room.playerCount < room.maxPlayers;
}

// The first match wins, so the caller's order decides. The pointer refers into `rooms` and is
// valid only as long as that list is unchanged.
const net::RoomListEntry* FindRoomOfMode(const std::vector<net::RoomListEntry>& rooms, int mode) {
  for (const net::RoomListEntry& room : rooms) {
    int m = 0;
    if (RoomMode(room.properties, m) && m == mode && HasSeat(room)) return &room;
  }
  return nullptr;
}

const net::RoomListEntry* FindAnyGameRoom(const std::vector<net::RoomListEntry>& rooms) {
  for (const net::RoomListEntry& room : rooms) {
    int m = 0;
    if (RoomMode(room.properties, m) && HasSeat(room)) return &room;
  }
  return nullptr;
}

}  // namespace romp::game::LevelSequence
