#pragma once

#include "engine/Component.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

// A ground piece of the classic race that removes itself once the runner "Bet" is more than
// 100 units past it.
class destroy_zemli : public Component {
 public:
  static constexpr float kBehind = 100;

  void Update() override;

 private:
  ObstacleMotion::NamedObject runner_{std::string(ObstacleMotion::kRunnerName)};
  bool gone_ = false;
};

}  // namespace romp::game
