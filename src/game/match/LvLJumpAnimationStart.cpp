/*
 * Keeps a scenery animation running across the room, with the host deciding when it starts. The
 * host counts down a random delay, sets the animator's "Start" flag and raises an event carrying
 * this object's number. The other clients set the same flag in OnEvent when the number matches
 * theirs, so Number must agree on all clients.
 */
#include "game/match/LvLJumpAnimationStart.h"

#include <cmath>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"

namespace romp::game {

uint32_t LvLJumpAnimationStart::Number() const {
  if (auto* view = GetComponent<net::NetworkView>(); view && view->creationNumber() != 0)
    return view->creationNumber();
  return static_cast<uint32_t>(instantiationNumber);
}

void LvLJumpAnimationStart::Awake() {
  if (!_animator) _animator = GetComponent<Animator>();
}

// Every client draws a delay, but only the host counts it down. A client that becomes host later
// still has its own delay to run before it starts sending.
void LvLJumpAnimationStart::Start() {
  timeToStartAnimation = app().random().Range(0.0f, startTime);
}

void LvLJumpAnimationStart::Send() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) return;
  net::ValueArray payload{net::Value(static_cast<int32_t>(Number()))};
  session->client().RaiseEvent(EventCodes::kLevelJumpAnimation, net::Value(std::move(payload)),
                               false);
}

void LvLJumpAnimationStart::Update() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost()) return;
  Animator* animator = _animator.Get();
  if (!startAnimOnMaster) {
    timeToStartAnimation -= app().time().deltaTime();
    if (timeToStartAnimation >= 0) return;
    if (animator) animator->SetBool("Start", true);
    startAnimOnMaster = true;
    Send();
    return;
  }
  if (!animator) return;
  // Once per animation loop, so late joiners and lost events catch up.
  int loop = static_cast<int>(std::floor(animator->GetCurrentAnimatorStateInfo().normalizedTime));
  // The stored loop begins at 0, so nothing is resent during the first pass; when normalizedTime
  // goes from 0.9 to 1.1, the loop becomes 1 and one event goes out.
  if (loop != oldnormalizedTime) {
    oldnormalizedTime = loop;
    Send();
  }
}

void LvLJumpAnimationStart::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kLevelJumpAnimation) return;
  auto* session = net::NetworkSession::Of(app());
  // Code 11 is also the bomb duel's; only the host's, with our number, is ours.
  if (!session || session->client().IsHost() || sender != session->client().HostNumber()) return;
  const net::Value* number = payload.At(0);
  // Accepts exactly one Int, the shape Send builds; a second element marks some other payload.
  if (!number || number->Type() != net::ValueType::Int || payload.At(1) != nullptr) return;
  if (static_cast<uint32_t>(number->AsInt()) != Number()) return;
  if (Animator* animator = _animator.Get()) animator->SetBool("Start", true);
}

}  // namespace romp::game
