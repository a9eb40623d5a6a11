#pragma once

#include "engine/Component.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

// A rolling barrier of the classic race: once the runner "Bet" is less than 30 units short of
// it, it waits `ojidanie` seconds and then rolls towards the runner (-z) at 2 units per second.
class pregr_patrik : public Component {
 public:
  float ojidanie = 0;

  static constexpr float kWakeDistance = 30;
  static constexpr float kSpeed = 2;

  bool rolling() const { return woken_ && ojidanie <= 0; }

  void Update() override;

 private:
  ObstacleMotion::NamedObject runner_{std::string(ObstacleMotion::kRunnerName)};
  bool woken_ = false;
};

}  // namespace romp::game
