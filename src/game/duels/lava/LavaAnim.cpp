/*
 * One clock, lavaTime, drives the whole sequence: LavaMove advances it each frame and compares it
 * with the marks for eruption, rise and end of flow. One-shot flags keep the burst sound and the
 * loop from starting again, so OnEnable has to reset them along with the clock.
 */
#include "game/duels/lava/LavaAnim.h"

#include <algorithm>

#include "engine/App.h"
#include "game/core/SoundController2.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

float LavaAnim::RiseSurface(float y, float speed, float dt) {
  // At speed 0.5, a surface starting at -26 needs 55 s of rising to reach 1.5 and then stays
  // there.
  return std::clamp(y + speed * dt, kLowest, kHighest);
}

void LavaAnim::Wobble(float& offset, bool& movingDown, float dt) {
  // The direction turns only once the limit is passed, so the offset overshoots by up to one step:
  // 0.0012 at a dt of 0.02.
  if (offset > kWobbleLimit) movingDown = true;
  if (offset < -kWobbleLimit) movingDown = false;
  offset += (movingDown ? -kWobbleSpeed : kWobbleSpeed) * dt;
}

void LavaAnim::OnEnable() {
  // Each duel starts from still lava at its low mark.
  lavaTime = 0;
  matpos = 0;
  // s1 is the eruption still to come, s2 the flows still scrolling.
  s1 = s2 = true;
  soundLavaEnabled = false;
  if (lava2) {
    Vector3 p = lava2->transform().position();
    if (!startY_) startY_ = p.y;  // the first start finds the low mark the scene set
    lava2->transform().SetPosition({p.x, *startY_, p.z});
  }
  if (lavaAnimat) lavaAnimat->SetBool("start", false);
}

void LavaAnim::OnDisable() {
  if (lavaLoopAudio) lavaLoopAudio->Stop();
}

void LavaAnim::Update() { LavaMove(); }

void LavaAnim::LavaMove() {
  const float dt = app().time().deltaTime();
  if (snow && cam) {
    Vector3 s = snow->transform().position();
    snow->transform().SetPosition({s.x, cam->transform().position().y + kAshAboveCamera, s.z});
  }
  matpos -= 0.5f * dt;
  if (s2)
    for (ObjectRef<MeshRenderer>& flow : mat)
      if (flow) flow->EditMaterial().textureOffset = {0, matpos};
  lavaTime += dt;
  if (lavaTime > kEruptionAt && s1) {
    s1 = false;
    if (lavaAnimat) lavaAnimat->SetBool("start", true);
    if (soundController) soundController->SoundLavaBurst();
  }
  if (lavaTime > kRiseAt) {
    if (lava2) {
      Vector3 p = lava2->transform().position();
      // Each step builds on the current height, which is why OnEnable must put the surface back.
      lava2->transform().SetPosition({p.x, RiseSurface(p.y, lavaSpeed, dt), p.z});
    }
    Lava2Anim();
    if (!soundLavaEnabled) {
      soundLavaEnabled = true;
      if (lavaLoopAudio) lavaLoopAudio->Play();
    }
  }
  if (lavaTime > kFlowsStopAt) s2 = false;
}

void LavaAnim::Lava2Anim() {
  Wobble(lava2A, lava2Bool, app().time().deltaTime());
  if (lava2Mesh) lava2Mesh->EditMaterial().textureOffset = {0, lava2A};
}

}  // namespace romp::game
