#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Text;
}

namespace romp::game {

// Shows the player's coin balance (the stored "Coin") on a text and keeps showing it: coins
// change in many places (pickups, rewards, adverts, the shop), so the label reads the store
// rather than waiting to be told by each of them.
class CoinBalanceLabel : public Component {
 public:
  ObjectRef<Text> text;  // the object's own text when left empty

  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  int shown_ = 0;
  bool hasShown_ = false;
};

}  // namespace romp::game
