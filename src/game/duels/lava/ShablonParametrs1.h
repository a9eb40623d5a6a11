#pragma once

#include "engine/Component.h"

namespace romp::game {

// A lava tower piece's size: how far along the tower's heading it advances (`x`) and how much
// it rises (`y`); `z` is kept for the pieces' data and read by nothing.
class ShablonParametrs1 : public Component {
 public:
  int x = 2;
  int y = 1;
  int z = 0;
};

}  // namespace romp::game
