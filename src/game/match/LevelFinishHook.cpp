/*
 * Activates the finish panel; does nothing when it is unset or active.
 */
#include "game/match/LevelFinishHook.h"

#include "engine/GameObject.h"

namespace romp::game {

void LevelFinishHook::OpenFinish() {
  GameObject* p = panel.Get();
  if (p && !p->activeSelf()) p->SetActive(true);
}

}  // namespace romp::game
