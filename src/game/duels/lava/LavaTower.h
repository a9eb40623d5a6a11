#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp::game {

// The lava tower's square spiral, as plain rules: which piece goes where and turned how.
namespace LavaTower {

inline constexpr int kMaxPieces = 50;
// The top piece comes as soon as the next point is above this height.
inline constexpr float kTopAbove = 3;

struct PieceSize {
  int x = 0;  // advance along the heading
  int y = 0;  // rise
};

struct Placement {
  int piece = -1;  // index into the sizes; -1 for the top piece
  Vector3 position;
  int heading = 0;  // 0..3; the piece is turned by heading * -90 degrees about y
};

// The heading after a piece ends at (ox, oz): one test, for the current heading only.
int Turn(int heading, int ox, int oz);

// The whole tower from `start`: at most kMaxPieces pieces chosen by `pick` (an index below the
// number of sizes), then the top piece at the first point above kTopAbove. No top piece when the
// pieces run out first. Empty when there are no sizes.
std::vector<Placement> Plan(const std::vector<PieceSize>& sizes,
                            const std::function<int(int count)>& pick, const Vector3& start);

}  // namespace LavaTower

}  // namespace romp::game
