/*
 * Animates a remote runner purely from how its x changes between frames. Start switches the
 * component off on the owner's copy; elsewhere Update smooths the movement into currentDirection,
 * which drives both the run animation and the model's turn.
 */
#include "game/duels/press/PersAnimInPressFactory.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/duels/DuelCharacters.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

void PersAnimInPressFactory::Start() {
  const auto* view = GetComponent<net::NetworkView>();
  // No view counts as the player's own, so view is not null below.
  if (!view || view->isMine()) {
    if (GameObject* label = textObj.Get()) label->SetActive(false);
    SetEnabled(false);
    return;
  }
  // Only its owner judges a runner; here it is a shape that follows the stream.
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  if (auto* body = GetComponent<Rigidbody>()) body->SetIsKinematic(true);
  if (GameObject* label = textObj.Get()) {
    label->SetActive(true);
    if (auto* text = label->GetComponent<WorldLabel>()) text->SetText(view->ownerNickname());
  }
  // Otherwise the first Update would take the distance from 0 as movement.
  oldposx = transform().position().x;
}

void PersAnimInPressFactory::Update() {
  const float x = transform().position().x;
  // A step of 0.01 to the left gives 0.7; larger steps soon reach the limit of 1.
  const float d = Mathf::Clamp((oldposx - x) * kDirectionGain, -1, 1);
  currentDirection +=
      (d - currentDirection) * Mathf::Clamp(kSmoothing * app().time().deltaTime(), 0, 1);
  oldposx = x;
  if (Animator* a = anim.Get()) a->SetFloat("speedx", std::abs(currentDirection) * 2 - 1);
  if (GameObject* model = persInside.Get())
    model->transform().SetLocalEulerAngles({0, currentDirection * kTurnDegrees, 0});
}

}  // namespace romp::game
