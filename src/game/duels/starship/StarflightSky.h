#pragma once

#include "engine/Component.h"
#include "present/render/RenderSettings.h"

namespace romp::game {

// Night over the starship corridor: while the duel's root is on the sky is deep space, and the
// scene's own look comes back when it is switched off.
class StarflightSky : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSettings saved_;
};

}  // namespace romp::game
