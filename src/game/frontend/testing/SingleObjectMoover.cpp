/*
 * Turns the owner's input into movement and an animator flag each frame.
 */
#include "game/frontend/testing/SingleObjectMoover.h"

#include "engine/App.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"

namespace romp::game {

void SingleObjectMoover::Awake() {
  if (!_animator.Get()) _animator = GetComponent<Animator>();
}

void SingleObjectMoover::Update() {
  auto* view = GetComponent<net::NetworkView>();
  if (!view || !view->isMine()) return;
  const float horizontal = app().input().GetAxisRaw("Horizontal");
  const float vertical = app().input().GetAxisRaw("Vertical");
  // Applied per frame without the frame time: 50 frames at full axis move 10 units. The flag below
  // is also written when false, so it clears once both axes read zero.
  transform().Translate(Vector3{horizontal * _moveSpeed, vertical * _moveSpeed, 0});
  if (Animator* animator = _animator.Get())
    animator->SetBool(kMoovingParameter, horizontal != 0 || vertical != 0);
}

}  // namespace romp::game
