#pragma once

#include <cstdint>
#include <optional>

namespace romp::net {
class Value;
}

namespace romp::game {

// The bomb duel's rules that every client applies the same way, apart from the scene: passing,
// the counter, the hold clock, the points and what a peer's events may say.
namespace BombRules {

inline constexpr int kStartCounter = 25;
inline constexpr int kMaxCounter = 99;
inline constexpr int kBlinkBelowCounter = 6;  // a counter this low blinks as a warning
inline constexpr float kHoldSeconds = 5;      // the hold clock's start; it blinks below 0
inline constexpr float kOutBelow = -3;        // and the holder is out below this (8 s held)
inline constexpr float kBombSpeed = 10;       // units per second of the bomb's flight
inline constexpr int kPointsPerPlace = 25;

// The holder after a pass of `amount` from `current` among `count` players: one seat on in the
// amount's direction (0 keeps it), wrapping around the circle.
int PassTarget(int current, int amount, int count);
// The counter after a pass of `amount`: lowered by its magnitude, kept within 0..99.
int CounterAfterPass(int counter, int amount);
// Points of the player eliminated while `inGame` players (it included) are still in, with
// `roomPlayers` in the room: 25 for the first out, 25 more for each place after; the last one
// standing gets 25 x players. Never below 25, even when the room has emptied faster.
int EliminationPoints(int roomPlayers, int inGame);
// The holder after the player at `removed` left a circle of `count` (before the removal), the
// bomb at `holder`: a leaver's bomb goes to the player who stood after it, anyone else keeps
// theirs; the index is the one after the removal. 0 when nobody is left.
int HolderAfterLeave(int holder, int removed, int count);

// Event 9's payload [index], with the index below `count`; none otherwise.
std::optional<int> ReadPlayerOut(const net::Value& payload, int count);
struct Holder {
  int index = 0;
  int counter = kStartCounter;
};
// Event 11's payload [holder, counter], the holder below `count` and the counter within
// 0..99; none otherwise.
std::optional<Holder> ReadHolder(const net::Value& payload, int count);
// Whether `to` is a seat a pass from `from` can reach among `count` players: the same seat or
// a neighbour.
bool IsPassReach(int from, int to, int count);

}  // namespace BombRules

}  // namespace romp::game
