/*
 * Switches the bomb's colour between rest and flash from a clock that runs while "blink" is set.
 */
#include "game/duels/bomb/BombBlink.h"

#include <cmath>

#include "engine/App.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

void BombBlink::LateUpdate() {
  MeshRenderer* mesh = body.Get();
  const Animator* a = animator.Get();
  if (!mesh || !a) return;
  // Clearing the clock makes each blink begin unlit: at 4 flashes a second, 0.125 seconds of rest
  // colour, then 0.125 of flash.
  clock_ = a->GetBool("blink") ? clock_ + app().time().deltaTime() : 0;
  const bool lit = std::fmod(clock_ * kFlashesPerSecond, 1.0f) >= 0.5f;
  mesh->SetColor(lit ? flashColor : restColor);
}

}  // namespace romp::game
