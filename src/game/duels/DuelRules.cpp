/*
 * Computes the parts of a duel series that clients must agree on, and checks what peers send about
 * it. The functions keep no state: random numbers come in through an argument, and results go out
 * as strings or small values. DrawSequence writes the digits that CheckedBlock later accepts, so
 * the two must keep the same format.
 */
#include "game/duels/DuelRules.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/Random.h"
#include "net/Value.h"

namespace romp::game::DuelRules {

namespace {
constexpr int kMaxBlocks = 10;  // one decimal digit per duel
constexpr int kWoodLength = 100;
constexpr int kWoodClearStart = 4;
constexpr int kFallFloorPairs = 7;
}  // namespace

DrawBelow DrawFrom(Random& random) {
  return [&random](int bound) { return random.Range(0, bound); };
}

std::string DrawSequence(const DrawBelow& below, int blockCount) {
  if (blockCount < kDuelsPerSeries || blockCount > kMaxBlocks) return {};
  std::vector<int> left(static_cast<size_t>(blockCount));
  std::iota(left.begin(), left.end(), 0);
  std::string sequence;
  for (int i = 0; i < kDuelsPerSeries; ++i) {
    const int count = static_cast<int>(left.size());
    // The clamp keeps a bad source in range, and erasing the pick prevents repeats. With nine
    // blocks, a source stuck at 0 gives "01234" and one stuck at 99 gives "87654".
    const int pick = std::clamp(below(count), 0, count - 1);
    sequence += static_cast<char>('0' + left[static_cast<size_t>(pick)]);
    left.erase(left.begin() + pick);
  }
  return sequence;
}

std::optional<std::string> CheckedBlock(std::string_view block, int blockCount) {
  if (block.size() != kDuelsPerSeries) return std::nullopt;
  for (size_t i = 0; i < block.size(); ++i) {
    const char c = block[i];
    if (c < '0' || c > '9' || c - '0' >= blockCount) return std::nullopt;
    // find returns the first place of the digit, so a repeat shows up as an earlier index: in
    // "11234" the second 1 is found at 0.
    if (block.find(c) != i) return std::nullopt;  // a duel twice
  }
  return std::string(block);
}

std::optional<PhaseClock> ReadPhaseClock(const net::Value& payload) {
  // The type is tested before the array is read, and the size before its elements are.
  if (payload.Type() != net::ValueType::Array || payload.AsArray().size() != 2) return std::nullopt;
  const net::Value& seconds = payload.AsArray()[0];
  const net::Value& phase = payload.AsArray()[1];
  // Only ints pass; a float is refused even when it holds a whole number.
  if (seconds.Type() != net::ValueType::Int || phase.Type() != net::ValueType::Int)
    return std::nullopt;
  if (seconds.AsInt() < 0 || phase.AsInt() < -1 || phase.AsInt() > 2) return std::nullopt;
  return PhaseClock{seconds.AsInt(), phase.AsInt()};
}

// Scores 30, 20, 20, 10 rank 1, 2, 2, 4. The player's own score may be in the list, as it is not
// greater than itself.
int RankOf(int score, const std::vector<int>& scores) {
  return 1 + static_cast<int>(std::count_if(scores.begin(), scores.end(),
                                            [score](int other) { return other > score; }));
}

Color RankColor(int rank) {
  switch (rank) {
    case 1:
      return {1, 0.976f, 0.553f, 1};
    case 2:
      return {0.553f, 1, 0.992f, 1};
    case 3:
      return {1, 0.705f, 0.553f, 1};
    case 4:
      return {0.86f, 0.553f, 1, 1};
    default:
      return Color::White();
  }
}

std::string RankText(int rank) { return "<size=55>#</size>" + std::to_string(rank); }

// Only the plus is added by hand, since to_string already writes the minus.
std::string MarkerText(int points) { return (points > 0 ? "+" : "") + std::to_string(points); }

std::string WoodPattern(Random& random) {
  std::string pattern = "0";
  // Starts at 1 so that the first place past the clear start, index 5, gets a branch. A drawn 3
  // then puts the next one at index 8.
  int counter = 1;
  for (int k = 0; k < kWoodLength; ++k) {
    if (k < kWoodClearStart) {
      pattern += '0';
      continue;
    }
    if (--counter == 0) {
      counter = random.Range(3, 6);
      pattern += static_cast<char>('0' + random.Range(1, 3));
    } else {
      pattern += '0';
    }
  }
  return pattern;
}

std::string FallFloorLayout(Random& random) {
  std::string layout;
  // Each pair holds exactly one '1', and the whole layout is 14 characters.
  for (int i = 0; i < kFallFloorPairs; ++i) layout += random.Range(0, 2) == 1 ? "10" : "01";
  return layout;
}

}  // namespace romp::game::DuelRules
