/*
 * Builds a pose from the parameters of its own or a parent's animator and writes it to a target
 * transform. Start records the target's rest pose; each LateUpdate begins again from that pose and
 * layers offsets, angles and stretch on it, so nothing piles up between frames. Only clock_ and
 * jumpBlend_ carry over.
 */
#include "present/anim/ProceduralPose.h"

#include <cmath>

#include "engine/App.h"
#include "present/anim/Animator.h"

namespace romp {

Transform* ProceduralPose::target() const {
  GameObject* t = target_.Get();
  return t ? &t->transform() : &transform();
}

// The target must be set before this runs, since the rest pose is read from it once.
void ProceduralPose::Start() {
  Transform* t = target();
  restPosition_ = t->localPosition();
  restRotation_ = t->localRotation();
  restScale_ = t->localScale();
  captured_ = true;
}

void ProceduralPose::LateUpdate() {
  if (!captured_) return;
  Animator* anim = GetComponent<Animator>();
  if (!anim) anim = gameObject().GetComponentInParent<Animator>();
  if (!anim) return;
  float dt = app().time().deltaTime();
  clock_ += dt;
  constexpr float kTau = 6.2831853f;
  Transform* t = target();
  Vector3 pos = restPosition_;
  Vector3 euler{0, 0, 0};
  Vector3 scale{1, 1, 1};
  if (!anim->GetBool("stop")) {
    float run = anim->HasParameter("speedx") ? (anim->GetFloat("speedx") + 1) * 0.5f : 0;
    run = run < 0 ? 0 : (run > 1 ? 1 : run);
    float freq = 1.2f + 2.3f * run;
    // The absolute value turns both halves of the sine into a rise, hence the halved angle: freq
    // is bobs per second, 1.2 at rest and 3.5 at full run.
    pos.y += (0.03f + 0.05f * run) * std::fabs(std::sin(clock_ * kTau * freq * 0.5f));
    euler.x += 14 * run;
    float jumpTarget = anim->GetBool("Jump") ? 1.f : 0.f;
    // Covers a share of the remaining gap each frame, 0.2 of it at 60 frames a second; the cap at
    // 1 stops a long frame from overshooting.
    jumpBlend_ += (jumpTarget - jumpBlend_) * (dt * 12 > 1 ? 1 : dt * 12);
    scale = {1 - 0.1f * jumpBlend_, 1 + 0.15f * jumpBlend_, 1 - 0.1f * jumpBlend_};
    euler.x -= 10 * jumpBlend_;
    switch (anim->GetInteger("emotions")) {
      case 0:
        break;
      case 1:
        euler.z += 15 * std::sin(clock_ * kTau * 2);
        break;
      case 2:
        euler.y += std::fmod(clock_ * 360, 360.f);
        break;
      case 3:
        pos.y += 0.3f * std::fabs(std::sin(clock_ * kTau * 1.5f));
        break;
      case 4:
        euler.z += 10 * std::sin(clock_ * kTau * 1.5f);
        pos.x += 0.08f * std::sin(clock_ * kTau * 0.75f);
        break;
      default: {
        float s = 1 + 0.06f * std::sin(clock_ * kTau * 5);
        scale = {scale.x * s, scale.y * s, scale.z * s};
      }
    }
    if (anim->GetBool("move")) euler.z += 5 * std::sin(clock_ * kTau * 3);
    if (anim->GetBool("open")) scale.y *= 0.3f;
  }
  euler = {euler.x * amount, euler.y * amount, euler.z * amount};
  t->SetLocalPosition(restPosition_ + (pos - restPosition_) * amount);
  t->SetLocalRotation(restRotation_ * Quaternion::Euler(euler));
  t->SetLocalScale(Vector3::Scale(restScale_, scale));
}

}  // namespace romp
