/*
 * Moves the spike block between its rest place and local zero. Up starts a cycle by setting
 * `upBool`; Update then spends `timer` on the way out and the hold, moves the block back, and ends
 * the cycle through DefaultPose, which resets both values.
 */
#include "game/obstacles/spikes.h"

#include "engine/App.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

namespace {
constexpr float kArrived = 1e-10f;  // squared distance
}  // namespace

const OperationTable* spikes::Operations() const {
  static const OperationTable table{OperationTable::Op("Up", &spikes::Up),
                                    OperationTable::Op("DefaultPose", &spikes::DefaultPose)};
  return &table;
}

Transform* spikes::Block() const {
  return gameObject().childCount() > 1 ? &gameObject().GetChild(1)->transform() : nullptr;
}

void spikes::Awake() {
  if (Transform* block = Block()) defaultPose_ = block->localPosition();
}

void spikes::Up() {
  if (upBool) return;  // out, or on its way back: a touch waits until it is at rest
  upBool = true;
  if (AudioSource* audio = shipAudio.Get()) audio->Play();
}

void spikes::DefaultPose() {
  timer = kTimer;
  upBool = false;
  if (Transform* block = Block()) block->SetLocalPosition(defaultPose_);
}

void spikes::Update() {
  Transform* block = Block();
  if (!upBool || !block) return;
  const float dt = app().time().deltaTime();
  // The timer covers the travel as well as the hold: at speed 2 a block 1 unit away arrives after
  // 0.5 seconds, stays for about 2.5 and needs 1 second to return.
  if (timer > 0) {
    block->SetLocalPosition(
        Vector3::MoveTowards(block->localPosition(), Vector3::Zero(), speed * dt));
    timer -= dt;
    return;
  }
  block->SetLocalPosition(
      Vector3::MoveTowards(block->localPosition(), defaultPose_, speed * 0.5f * dt));
  if ((block->localPosition() - defaultPose_).SqrMagnitude() < kArrived) DefaultPose();
}

}  // namespace romp::game
