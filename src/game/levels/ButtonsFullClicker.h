#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Camera;
}

namespace romp::game {

// The course runner's on-screen input, one per scene: the 3D buttons "ButtonL" and "ButtonR"
// stand in front of the main camera and are hit by rays through the touches (and the held
// mouse) each physics step; a UI button bound to `ButtonJump` asks for a jump. On a desktop
// A/D or the arrow keys hold the buttons and Space jumps. Holding one of the two eases
// `vector1` toward its side; holding both or neither stops at once.
class ButtonsFullClicker : public Component {
 public:
  static constexpr const char* kButtonLeft = "ButtonL";
  static constexpr const char* kButtonRight = "ButtonR";
  static constexpr float kTouchRay = 3;
  static constexpr float kEaseRate = 10;

  ObjectRef<Camera> cam;  // the main camera when left empty
  int vector0 = 0;        // -1 left held, 1 right held, 0 otherwise
  float vector1 = 0;      // eased direction in [-1, 1]
  bool jump1 = false;     // the jump button was pressed and not yet consumed
  bool L = false;         // "ButtonL" held (touch, mouse or key) in this physics step
  bool R = false;         // "ButtonR" held (touch, mouse or key) in this physics step

  void ButtonJump();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
