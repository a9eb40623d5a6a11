#pragma once

#include "engine/Component.h"

namespace romp::game {

// The room's shared clock as the pieces below the match see it: the clock-driven obstacles
// compute their pose from it, so every client shows the same phase without messages of their
// own. The party level synchroniser is one (`IsDuelClock` false); the duels' synchroniser
// will be the other. Obstacles find it by type.
class SharedClock : public Component {
 public:
  // Seconds on the room's smooth clock (0 until it runs).
  virtual float SharedTime() const = 0;
  virtual bool IsDuelClock() const { return false; }
};

}  // namespace romp::game
