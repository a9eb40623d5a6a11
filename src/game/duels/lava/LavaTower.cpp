/*
 * Computes the tower as a list of placements by walking whole-number offsets from the start: each
 * piece moves the offset along the current heading, Turn picks the next heading, and the height
 * decides when the top goes on.
 */
#include "game/duels/lava/LavaTower.h"

#include <algorithm>

namespace romp::game::LavaTower {

int Turn(int heading, int ox, int oz) {
  switch (heading) {
    case 0:
      return ox > 5 && oz < 1 ? 1 : 0;
    case 1:
      return ox > 5 && oz > 5 ? 2 : 1;
    case 2:
      return ox < 1 && oz > 5 ? 3 : 2;
    default:
      return oz < 1 && ox < 1 ? 0 : 3;
  }
}

std::vector<Placement> Plan(const std::vector<PieceSize>& sizes,
                            const std::function<int(int count)>& pick, const Vector3& start) {
  std::vector<Placement> out;
  if (sizes.empty()) return out;
  const int count = static_cast<int>(sizes.size());
  int ox = 0, oz = 0, h = 0, heading = 0;
  Vector3 at = start;
  for (int i = 0; i < kMaxPieces; ++i) {
    // Whatever the chooser says, the index stays within the sizes.
    const int piece = std::clamp(pick(count), 0, count - 1);
    // Placed before the offset moves, so the first piece stands at start itself and each later one
    // where its predecessor ended.
    out.push_back({piece, at, heading});
    const PieceSize& size = sizes[static_cast<size_t>(piece)];
    constexpr int kDx[] = {1, 0, -1, 0};
    constexpr int kDz[] = {0, 1, 0, -1};
    ox += kDx[heading] * size.x;
    oz += kDz[heading] * size.x;
    heading = Turn(heading, ox, oz);
    h += size.y;
    at = start + Vector3{static_cast<float>(ox), static_cast<float>(h), static_cast<float>(oz)};
    // The start's own y counts here: from y 0 with rises of 1, the top follows four pieces, at y
    // 4.
    if (at.y > kTopAbove) {
      out.push_back({-1, at, heading});
      break;
    }
  }
  return out;
}

}  // namespace romp::game::LavaTower
