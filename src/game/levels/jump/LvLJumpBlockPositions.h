#pragma once

#include "engine/Component.h"

namespace romp::game {

// Where a side block of the jump tower may stand: its offset along z is drawn from [L, R]
// (the tower builder turns its sign to the other side of the previous one), and the tower
// rises by `plusY` more after it. A block without this stands on the centre line.
class LvLJumpBlockPositions : public Component {
 public:
  float L = 0;
  float R = 0;
  float plusY = 0;
};

}  // namespace romp::game
