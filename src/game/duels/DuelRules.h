#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace romp {
class Random;
}
namespace romp::net {
class Value;
}

namespace romp::game {

// The rules of a duel series that every client applies the same way: the sequence of duels,
// what a peer may tell us about it, the scoreboard's ranks and the per-client layouts.
namespace DuelRules {

inline constexpr int kDuelsPerSeries = 5;

// A random whole number in [0, bound) for bound > 0; anything it returns is kept in range.
using DrawBelow = std::function<int(int bound)>;
DrawBelow DrawFrom(Random& random);

// Five distinct duel indices below `blockCount`, as the digits of "Block", in order of drawing.
// Each draw picks among the indices not chosen yet, so no source of numbers (one that repeats
// itself included) can make it loop. Empty when there are fewer than five blocks or more than
// ten (one digit per duel).
std::string DrawSequence(const DrawBelow& below, int blockCount);

// "Block" as a peer wrote it, accepted only as exactly five distinct digits each below
// `blockCount`; none otherwise (the caller logs and treats it as absent).
std::optional<std::string> CheckedBlock(std::string_view block, int blockCount);

// Event 88's payload [seconds in phase, phase]: both whole numbers, the seconds not negative
// and the phase one of -1, 0, 1, 2; none otherwise.
struct PhaseClock {
  int seconds = 0;
  int phase = -1;
};
std::optional<PhaseClock> ReadPhaseClock(const net::Value& payload);

// 1 + the number of scores strictly greater; equal scores share a rank.
int RankOf(int score, const std::vector<int>& scores);
// The scoreboard's colour of rank 1 to 4 (white beyond).
Color RankColor(int rank);
// The rank label: "<size=55>#</size>" then the rank.
std::string RankText(int rank);
// The plus marker's text: "+10", "0", "-5".
std::string MarkerText(int points);

// The wood duel's tree: 101 digits, "0" for the first five, then a branch ("1" or "2") every 3
// to 5 places from index 5 on.
std::string WoodPattern(Random& random);
// The falling-floor duel's layout: seven pairs, each "10" or "01".
std::string FallFloorLayout(Random& random);

}  // namespace DuelRules

}  // namespace romp::game
