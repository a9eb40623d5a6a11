#pragma once

#include "engine/Component.h"

namespace romp::game {

// A character model's worn items as the layers below the hub see it: the podiums put a player's
// items ("HeroHeadItem", "HeroFaceItem", "HeroBackItem"; 0 = none, k = item k - 1) on the model
// of its step. The hub's character figure is the one implementation.
class WornItemsHook : public Component {
 public:
  virtual void ApplyItems(int head, int face, int back) = 0;
};

}  // namespace romp::game
