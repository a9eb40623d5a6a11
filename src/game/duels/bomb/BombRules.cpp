/*
 * Integer rules and payload readers that keep no state, so equal inputs give equal results on
 * every client. The readers turn down a payload of the wrong length, type or range as a whole, so
 * a caller gets a complete, in-range result or none.
 */
#include "game/duels/bomb/BombRules.h"

#include <algorithm>
#include <cstdlib>

#include "net/Value.h"

namespace romp::game::BombRules {

int PassTarget(int current, int amount, int count) {
  if (count <= 0) return 0;
  const int step = (amount > 0) - (amount < 0);
  // C++ keeps the dividend's sign in %, hence the second modulo: from seat 0 of 4 with a negative
  // amount, -1 % 4 is -1, and (-1 + 4) % 4 gives seat 3.
  return ((current + step) % count + count) % count;
}

int CounterAfterPass(int counter, int amount) {
  return std::clamp(counter - std::abs(amount), 0, kMaxCounter);
}

int EliminationPoints(int roomPlayers, int inGame) {
  // With 4 in the room, the first out gets 0 * 25 + 25 = 25 and the last one in gets 3 * 25 + 25 =
  // 100.
  return std::max(roomPlayers - inGame, 0) * kPointsPerPlace + kPointsPerPlace;
}

int HolderAfterLeave(int holder, int removed, int count) {
  const int left = count - 1;
  if (left <= 0) return 0;
  if (removed < holder) return holder - 1;
  // The next player has slid into the removed index, so it stays, except at the end of the circle:
  // holder 3 of 4 gives 3 % 3 = 0.
  if (removed == holder) return holder % left;
  return holder;
}

namespace {
// A whole number of the payload's array at `at`; none when absent or of another type.
std::optional<int> IntAt(const net::Value& payload, size_t at) {
  const net::Value* v = payload.At(at);
  const int32_t* i = v ? v->Get<int32_t>() : nullptr;
  if (!i) return std::nullopt;
  return *i;
}
}  // namespace

std::optional<int> ReadPlayerOut(const net::Value& payload, int count) {
  if (payload.AsArray().size() != 1) return std::nullopt;
  const std::optional<int> index = IntAt(payload, 0);
  if (!index || *index < 0 || *index >= count) return std::nullopt;
  return index;
}

std::optional<Holder> ReadHolder(const net::Value& payload, int count) {
  if (payload.AsArray().size() != 2) return std::nullopt;
  const std::optional<int> index = IntAt(payload, 0);
  const std::optional<int> counter = IntAt(payload, 1);
  if (!index || !counter || *index < 0 || *index >= count) return std::nullopt;
  if (*counter < 0 || *counter > kMaxCounter) return std::nullopt;
  return Holder{*index, *counter};
}

bool IsPassReach(int from, int to, int count) {
  return to == from || to == PassTarget(from, 1, count) || to == PassTarget(from, -1, count);
}

}  // namespace romp::game::BombRules
