/*
 * Drives a tentacle on each client from local frame time: the root sweeps until `stop` is set,
 * while the model is animated throughout. A strike comes either from the local boomerang through
 * SendAnimState or from another client through OnEvent, and both lead to Fall. Fall stops the
 * sweep and sets "down"; Animate then times the sinking and finally flags the target part, which
 * leads to the host's removal.
 */
#include "game/duels/boomerang/TintakleControl.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/NetworkKeys.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BummerangDeleteTintakle.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"

namespace romp::game {

std::optional<uint32_t> TintakleControl::ReadStrike(const net::Value& payload) {
  const net::Value* struck = payload.At(0);
  const net::Value* id = payload.At(1);
  if (payload.AsArray().size() != 2 || !struck || !id) return std::nullopt;
  const bool* down = struck->Get<bool>();
  const int32_t* number = id->Get<int32_t>();
  // Numbers of zero or below are refused before the cast, which would turn -1 into 4294967295.
  if (!down || !*down || !number || *number <= 0) return std::nullopt;
  return static_cast<uint32_t>(*number);
}

void TintakleControl::Awake() {
  if (!view) view = GetComponent<net::NetworkView>();
  if (!animator) animator = GetComponent<Animator>();
  if (!soundController) soundController = DuelLookups::Bank(app());
}

void TintakleControl::Start() {
  if (SoundController2* bank = soundController.Get()) bank->SoundWaterUp();
  // Sets off towards the middle: from the right of x = 0 to the left, otherwise to the right.
  vlevo = transform().position().x > 0;
  addHeight = transform().position().z - kNearZ;
}

void TintakleControl::Sweep(float dt) {
  Vector3 p = transform().position();
  addHeight = p.z - kNearZ;
  // At z = 9 addHeight is 2, so the turns lie at x = 5.2 and x = -7; each unit of z widens the
  // sweep by 2.
  if (p.x > addHeight + kRightTurn) vlevo = true;
  if (p.x < kLeftTurn - addHeight) vlevo = false;
  // A turn changes only the direction, so a step beyond the limit is walked back, not clamped.
  p.x += (vlevo ? -speed : speed) * dt;
  transform().SetPosition(p);
}

// The rise and the "down" fall: the model comes up out of the water, and once struck sinks
// back; the fall's end lets the host remove the tentacle.
void TintakleControl::Animate(float dt) {
  GameObject* body = model.Get();
  age_ += dt;
  const bool down = animator && animator->GetBool("down");
  if (down) fallen_ += dt;
  const float risen = Mathf::Clamp01(age_ / kRiseSeconds);
  const float sunk = Mathf::Clamp01(fallen_ / boomerang::kTentacleFallSeconds);
  // Goes from -2.5 at the start to 0 when risen, and halfway through the fall is at -1.25. A
  // strike during the rise runs both at once and still ends at -2.5.
  if (body) body->transform().SetLocalPosition({0, -kRiseDepth * (1 - risen + sunk), 0});
  if (down && fallen_ >= boomerang::kTentacleFallSeconds)
    if (BummerangDeleteTintakle* part = target.Get()) part->deleteTintakle = true;
}

void TintakleControl::Update() {
  const float dt = app().time().deltaTime();
  if (!stop) Sweep(dt);
  Animate(dt);
}

void TintakleControl::Fall(float volume) {
  if (Animator* a = animator.Get()) a->SetBool("down", true);
  if (SoundController2* bank = soundController.Get()) {
    bank->SoundVolume(volume);
    bank->SoundHitOnTarget();
  }
  stop = true;
}

void TintakleControl::SendAnimState() {
  // Stops repeats of a strike made here; a tentacle felled by another client's event still passes
  // once.
  if (stop && IsMine1) return;
  const net::NetworkView* own = view.Get();
  if (auto* session = net::NetworkSession::Of(app()); session && own) {
    // The id travels as int32_t because ReadStrike accepts no other type.
    net::ValueArray payload{net::Value(true), net::Value(static_cast<int32_t>(own->viewId()))};
    session->client().RaiseEvent(EventCodes::kTentacleAnimation, net::Value(std::move(payload)),
                                 false);
  }
  Fall(kStruckVolume);
  // From now on OnEvent ignores strikes on this tentacle, so another client's hit does not play
  // the sound again here.
  IsMine1 = true;
}

void TintakleControl::OnEvent(uint8_t code, const net::Value& payload, uint32_t /*sender*/) {
  if (code != EventCodes::kTentacleAnimation || IsMine1) return;
  const net::NetworkView* own = view.Get();
  const std::optional<uint32_t> struck = ReadStrike(payload);
  // The view id singles out the tentacle that was struck; the others ignore the event.
  if (!own || !struck || *struck != own->viewId()) return;
  Fall(kHeardVolume);
}

}  // namespace romp::game
