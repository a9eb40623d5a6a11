/*
 * Toggles a panel by the distance between this client's own walker and a spot, looking the walker
 * up until one is found and then keeping it.
 */
#include "game/hub/ShowWhenClose.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/RemoteCopy.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

Transform* ShowWhenClose::OwnWalker(App& app) {
  for (ControllerPersFreeWalk* c : app.scenes().FindObjectsOfType<ControllerPersFreeWalk>())
    if (IsOwnCopy(c->gameObject())) return &c->transform();
  return nullptr;
}

void ShowWhenClose::Update() {
  if (!walker_) walker_ = OwnWalker(app());
  Transform* character = walker_.Get();
  Transform* at = spot.Get();
  GameObject* shown = panel.Get();
  if (!character || !at || !shown) return;
  const bool close = Vector3::Distance(character->position(), at->position()) < distance;
  // SetActive is called only on a change; at exactly `distance` the panel is hidden.
  if (shown->activeSelf() != close) shown->SetActive(close);
}

}  // namespace romp::game
