#pragma once

#include <string>

#include "engine/Component.h"

namespace romp::game {

// A crater that shoots: after `beforeStart` seconds, a copy of the template `pula` every
// `chastota` seconds, pushed up along the crater's up direction (when `vverh`) and gone after
// 2.5 seconds, or just dropped and gone after 1.5.
class kraterok : public Component {
 public:
  std::string pula;  // the projectile's template
  float beforeStart = 0;
  float chastota = 3;
  float timeToPiu = 3;
  bool vverh = true;
  float forceShot = 880;

  static constexpr float kShotLife = 2.5f;
  static constexpr float kDropLife = 1.5f;

  int shots() const { return shots_; }

  void Update() override;

 private:
  void Shoot();

  int shots_ = 0;
  bool missingTold_ = false;
};

}  // namespace romp::game
