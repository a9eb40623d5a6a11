/*
 * Runs a press strike as a timed cycle: rest, warn, slam, hold, rise and back to rest. Update
 * takes the "go" trigger, advances the clock at the animator's speed and moves the head, while
 * Enter restarts the clock, switches the deadly object and drives the sounds on a phase change.
 */
#include "game/duels/press/PressPillar.h"

#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/duels/press/FactoryPillarKnock.h"
#include "present/anim/Animator.h"

namespace romp::game {

void PressPillar::OnEnable() {
  phase_ = Phase::Rest;
  t_ = 0;
  if (Animator* a = animator.Get()) a->ResetTrigger("go");
  if (GameObject* d = deadly.Get()) d->SetActive(false);
  if (GameObject* h = head.Get()) h->transform().SetLocalPosition({0, upY, 0});
}

void PressPillar::Enter(Phase next) {
  phase_ = next;
  t_ = 0;
  if (GameObject* d = deadly.Get()) d->SetActive(next == Phase::Slam || next == Phase::Hold);
  FactoryPillarKnock* sound = knock.Get();
  if (!sound) return;
  if (next == Phase::Warn) sound->PlaySoundMoveDown();
  if (next == Phase::Hold) {
    sound->StopSoundMove();
    sound->Knock();
    sound->Earthshake();
  }
  if (next == Phase::Rise) sound->PlaySoundMoveUp();
  if (next == Phase::Rest) sound->StopSoundMove();
}

float PressPillar::HeadHeight() const {
  const float warnY = upY - kWarnDrop;
  switch (phase_) {
    case Phase::Warn:
      // A shudder on the way down says which press comes.
      return Mathf::Lerp(upY, warnY, t_ / kWarnSeconds) + 0.04f * std::sin(t_ * 60);
    case Phase::Slam:
      // With the default heights, 0.06 s into the slam is halfway from 2.7 to 0, so 1.35.
      return Mathf::Lerp(warnY, downY, t_ / kSlamSeconds);
    case Phase::Hold:
      return downY;
    case Phase::Rise:
      return Mathf::Lerp(downY, upY, t_ / kRiseSeconds);
    case Phase::Rest:
      break;
  }
  return upY;
}

void PressPillar::Update() {
  Animator* a = animator.Get();
  if (a && a->IsTriggerSet("go")) {
    // Cleared even when a strike is under way, so a "go" during warn, slam or hold is dropped, not
    // queued.
    a->ResetTrigger("go");
    if (phase_ == Phase::Rest || phase_ == Phase::Rise) Enter(Phase::Warn);
  }
  t_ += app().time().deltaTime() * (a ? a->speed() : 1);
  // Enter sets t_ to 0, so a frame makes at most one of these steps, and time past the limit is
  // not carried over.
  if (phase_ == Phase::Warn && t_ >= kWarnSeconds) Enter(Phase::Slam);
  if (phase_ == Phase::Slam && t_ >= kSlamSeconds) Enter(Phase::Hold);
  if (phase_ == Phase::Hold && t_ >= kHoldSeconds) Enter(Phase::Rise);
  if (phase_ == Phase::Rise && t_ >= kRiseSeconds) Enter(Phase::Rest);
  if (GameObject* h = head.Get()) h->transform().SetLocalPosition({0, HeadHeight(), 0});
}

}  // namespace romp::game
