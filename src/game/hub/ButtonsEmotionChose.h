#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class RectTransform;
}  // namespace romp

namespace romp::game {

class ControllerPersFreeWalk;

// The pop-up row of emotion buttons. Button n plays emotion n + 1 on the local character and
// moves to the front of the row; the others follow in their own order.
class ButtonsEmotionChose : public Component {
 public:
  ObjectRef<Animator> ani;  // bool "OpnButtons" shows the row
  bool opn = false;
  std::vector<ObjectRef<RectTransform>> buttonss;
  std::vector<float> positionss;  // the buttons' slot x positions, taken at set-up
  // The local player's character, set by whoever spawns it. A weak handle: assign the raw
  // pointer (`row->controllerPersFreeWalk = controller;`); it reads null once it is gone.
  ObjectRef<ControllerPersFreeWalk> controllerPersFreeWalk;

  void OpenMenuAnims();
  void CloseMenuOnClick(int n);

  void Awake() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
