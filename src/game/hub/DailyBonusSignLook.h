#pragma once

#include "engine/Component.h"

namespace romp::game {

// Colours a daily-bonus sign by its animator's bools: gold while "go" (today's chest), grey once
// "off" (collected), white otherwise.
class DailyBonusSignLook : public Component {
 public:
  void Update() override;
};

}  // namespace romp::game
