/*
 * Counts level starts in the profile store to decide whether the hint still shows.
 */
#include "game/match/TrainingInStartLevel.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/ProfileKeys.h"
#include "present/ui/Text.h"

namespace romp::game {

void TrainingInStartLevel::Start() {
  ProfileStore& store = app().store();
  bool known = store.HasKey(ProfileKeys::kGuideZombie);
  int seen = store.GetInt(ProfileKeys::kGuideZombie);
  // The first start stores 0 and the next two store 1 and 2, so the hint is hidden from the fourth
  // start on.
  if (known && seen > 1) gameObject().SetActive(false);
  store.SetInt(ProfileKeys::kGuideZombie, known ? seen + 1 : 0);
  store.Flush();
}

void TrainingInStartLevel::Update() {
  if (app().input().PointerDown()) gameObject().SetActive(false);
}

}  // namespace romp::game
