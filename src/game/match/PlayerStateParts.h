#pragma once

#include "engine/App.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"
#include "physics/Rigidbody.h"

namespace romp::game {

// The references both player-state variants take at start from their character and scene, for
// whichever the level designer left empty.
template <class States>
void FindPlayerStateParts(States& s) {
  App& app = s.app();
  GameObject& self = s.gameObject();
  if (!s.syncScreept1) s.syncScreept1 = app.scenes().template FindObjectOfType<SyncScreept1>();
  if (!s.poscam) s.poscam = app.scenes().Find("Main Camera");
  if (!s.nickObject)
    for (size_t i = 0; i < self.childCount(); ++i)
      if (GameObject* c = self.GetChild(i); c->name() == "Canvas") s.nickObject = c;
  if (!s.persRigidbody) s.persRigidbody = self.template GetComponent<Rigidbody>();
  if (!s.view) s.view = self.template GetComponent<net::NetworkView>();
}

// Calls f on every hook component of the character (control shell, camera, sound player).
template <class F>
void ForEachLevelHook(GameObject& character, F&& f) {
  for (LevelCharacterHooks* hook : character.GetComponents<LevelCharacterHooks>()) f(*hook);
}

}  // namespace romp::game
