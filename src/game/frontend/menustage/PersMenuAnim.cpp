/*
 * Animates other players' characters on the menu stage from how far they moved since the last
 * frame. Awake switches the component off on the local copy, so the rest serves remote ones.
 * Update chooses between figure and far shape by camera distance, and for near characters
 * refreshes the nickname, speed, facing and emotion.
 */
#include "game/frontend/menustage/PersMenuAnim.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/ObjectNames.h"
#include "game/core/PlainNickname.h"
#include "game/core/RemoteCopy.h"
#include "game/frontend/menustage/PersMenuController.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

void PersMenuAnim::Awake() {
  if (IsOwnCopy(gameObject())) {
    SetEnabled(false);
    return;
  }
  view = GetComponent<net::NetworkView>();
  dynamicNick = app().scenes().FindObjectOfType<LobbyManager5>() != nullptr;
  cam = app().scenes().Find(ObjectNames::kMainCamera);
  ShowNickname();
  lastPosition = transform().position();
  if (anim) persAnim = &anim->gameObject();
}

WorldLabel* PersMenuAnim::Label() const {
  GameObject* label = nickname.Get();
  if (!label) return nullptr;
  if (auto* own = label->GetComponent<WorldLabel>()) return own;
  return label->GetComponentInChildren<WorldLabel>();
}

// oldNick keeps the name as received, since Update compares it with the received name; the plain
// form could differ and refresh the label at each check.
void PersMenuAnim::ShowNickname() {
  net::NetworkView* v = view.Get();
  WorldLabel* label = Label();
  if (!v || !label) return;
  // Names come from other players: shown as plain text only.
  oldNick = v->ownerNickname();
  label->SetText(PlainNickname(oldNick));
}

void PersMenuAnim::ShowNear(bool near) {
  if (persObj) persObj->SetActive(near);
  if (nickname) nickname->SetActive(near);
  if (farPers) farPers->SetActive(!near);
}

void PersMenuAnim::Update() {
  const float dt = app().time().deltaTime();
  timer1 -= dt;
  timerDistance -= dt;
  const Vector3 position = transform().position();
  if (timerDistance <= 0) {
    timerDistance = kNearCheckSeconds;
    activePers = cam && Vector3::Distance(cam->transform().position(), position) <= kNearDistance;
  }
  ShowNear(activePers);
  if (!activePers) {
    // Kept up to date while far, so coming near does not read the whole way walked as one frame's
    // movement.
    lastPosition = position;
    return;
  }
  if (dynamicNick && timer1 <= 0) {
    timer1 = kNicknameCheckSeconds;
    if (view && view->ownerNickname() != oldNick) ShowNickname();
  }
  speed = Vector3::Distance(position, lastPosition);
  // Scaled so that 3 units per second gives 1, and eased: at a dt of 0.02 it closes 4% of the gap
  // per frame. "speedx" then goes from -1 at rest to 1 at that pace.
  if (dt > 0) speed2 += (speed / dt / 3 - speed2) * Mathf::Clamp(2 * dt, 0.0f, 1.0f);
  if (anim) anim->SetFloat("speedx", speed2 * 2 - 1);
  if (GameObject* model = persAnim.Get())
    model->transform().SetForward(PersMenuController::FacingToward(
        model->transform().forward(), position - lastPosition, 10 * dt));
  lastPosition = position;
  if (speed2 <= 0.1f) {
    // Arms one reset per stop, so "emotions" is cleared once when walking resumes, not on each
    // moving frame.
    resetEmocions = true;
  } else if (resetEmocions) {
    resetEmocions = false;  // walking ends an emotion
    if (anim) anim->SetInteger("emotions", 0);
  }
  // The label turns to the camera by itself (WorldLabel::SetFaceCamera).
}

}  // namespace romp::game
