#pragma once

#include <cstdint>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/match/LevelCharacterHooks.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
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
  if (!s.poscam) s.poscam = app.scenes().Find(ObjectNames::kMainCamera);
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

// The character's children by index: 0 the blast, 1 the revival, 2 the body model.
inline void ShowCharacterChild(GameObject& character, int index, bool on) {
  if (character.childCount() > static_cast<size_t>(index))
    character.GetChild(static_cast<size_t>(index))->SetActive(on);
}
inline void ScaleCharacterBody(GameObject& character, float s) {
  if (character.childCount() > 2) character.GetChild(2)->transform().SetLocalScale({s, s, s});
}

// Tells the other clients the owner's new state (event 1: state, view number). False when
// there is no session or no view to name.
inline bool SendPlayerState(App& app, const net::NetworkView* view, int state) {
  auto* session = net::NetworkSession::Of(app);
  if (!session || !view) return false;
  net::ValueArray payload{net::Value(static_cast<int32_t>(state)),
                          net::Value(static_cast<int32_t>(view->viewId()))};
  session->client().RaiseEvent(EventCodes::kPlayerState, net::Value(std::move(payload)), false);
  return true;
}

// Another player's copy shows what its owner's state event says: playing (1), the blast (2),
// waiting for a tap (3). Events of other codes, of other characters, from anyone but the
// character's owner, or of the wrong shape are ignored. Copies run no state machine of their
// own: their state is -1 but while playing.
template <class States>
void ShowOwnersState(States& s, uint8_t code, const net::Value& payload, uint32_t sender) {
  const net::NetworkView* view = s.view.Get();
  if (code != EventCodes::kPlayerState || s.IsMine1 || !view) return;
  const net::Value* state = payload.At(0);
  const net::Value* id = payload.At(1);
  if (!state || !id || state->Type() != net::ValueType::Int || id->Type() != net::ValueType::Int)
    return;
  if (static_cast<uint32_t>(id->AsInt()) != view->viewId() || sender != view->ownerNumber()) return;
  GameObject& character = s.gameObject();
  s.statePers = -1;
  switch (state->AsInt()) {
    case 1:
      ShowCharacterChild(character, 0, false);
      ShowCharacterChild(character, 1, false);
      s.statePers = 1;
      ScaleCharacterBody(character, 0.5f);
      break;
    case 2:
      ForEachLevelHook(character, [](LevelCharacterHooks& h) { h.Boom(); });
      ShowCharacterChild(character, 0, true);
      ScaleCharacterBody(character, 0);
      break;
    case 3:
      ShowCharacterChild(character, 0, false);
      ScaleCharacterBody(character, 0.5f);
      break;
    default:
      break;
  }
}

}  // namespace romp::game
