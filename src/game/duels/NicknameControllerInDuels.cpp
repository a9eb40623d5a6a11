/*
 * Writes the owner's nickname into the label when a remote character is enabled, then turns the
 * label to the camera in LateUpdate.
 */
#include "game/duels/NicknameControllerInDuels.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/ObjectNames.h"
#include "net/sync/NetworkView.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

void NicknameControllerInDuels::OnEnable() {
  auto* view = gameObject().GetComponentInParent<net::NetworkView>();
  // Without a NetworkView there is no owner to name, so that case is treated like the local
  // player's own character.
  if (!view || view->isMine()) {
    SetEnabled(false);
    return;
  }
  GameObject* label = nickname.Get();
  if (!label) return;
  if (GameObject* holder = label->parent()) holder->SetActive(true);
  label->SetActive(true);
  if (auto* text = label->GetComponent<WorldLabel>()) text->SetText(view->ownerNickname());
  if (!cam) cam = app().scenes().Find(ObjectNames::kMainCamera);
}

void NicknameControllerInDuels::LateUpdate() {
  GameObject* label = nickname.Get();
  GameObject* camera = cam.Get();
  // Repeated because both camera and character can move.
  if (label && camera) label->transform().LookAt(camera->transform().position());
}

}  // namespace romp::game
