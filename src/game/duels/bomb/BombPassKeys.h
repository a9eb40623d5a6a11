#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class BombController;

// On the pass panel, so it hears the keys only while the panel is shown (to the holder): the
// desktop's pass buttons. Left/A and Right/D pass one seat taking 1, Q and E taking 3.
class BombPassKeys : public Component {
 public:
  static constexpr int kSmall = 1;
  static constexpr int kBig = 3;

  ObjectRef<BombController> controller;

  void Update() override;
};

}  // namespace romp::game
