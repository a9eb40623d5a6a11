#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Color.h"

namespace romp {
class Animator;
class MeshRenderer;
}  // namespace romp

namespace romp::game {

// The bomb flashes red while its animator's "blink" is set.
class BombBlink : public Component {
 public:
  static constexpr float kFlashesPerSecond = 4;

  ObjectRef<Animator> animator;
  ObjectRef<MeshRenderer> body;
  Color restColor{0.12f, 0.12f, 0.14f, 1};
  Color flashColor{0.95f, 0.15f, 0.1f, 1};

  void LateUpdate() override;

 private:
  float clock_ = 0;
};

}  // namespace romp::game
