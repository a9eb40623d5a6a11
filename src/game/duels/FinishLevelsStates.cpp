/*
 * Decides when the running duel is over and fills the results from the room's player list.
 * CheckFinish runs when a player reports a finish or leaves, and leads to FinishStateGo once
 * nobody is outstanding; SyncScreept2 calls FinishStateGo directly when time runs out.
 * LevelIsFinished lets the results open once, until HideResults clears it. The per-slot lists
 * share one index, which follows the order of the room's players.
 */
#include "game/duels/FinishLevelsStates.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/IndexClamp.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelLookups.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/SyncScreept2.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// Yields null when the registry, the object or its component is absent, so callers need a single
// check.
DuelsLevelManager* Manager(InitializationObjects* registry) {
  GameObject* o = registry ? registry->duelsLevelManager.Get() : nullptr;
  return o ? o->GetComponent<DuelsLevelManager>() : nullptr;
}

SyncScreept2* Sync(InitializationObjects* registry) {
  GameObject* o = registry ? registry->syncScreept2.Get() : nullptr;
  return o ? o->GetComponent<SyncScreept2>() : nullptr;
}

// A list that is too short and a reference that is gone both give null, so a scene with fewer
// slots than players is simply filled as far as it goes.
template <class T>
T* At(const std::vector<ObjectRef<T>>& list, size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

void Write(const std::vector<ObjectRef<Text>>& labels, size_t i, std::string text) {
  if (Text* label = At(labels, i)) label->SetText(std::move(text));
}

}  // namespace

void FinishLevelsStates::OnEnable() {
  NetworkListener::OnEnable();
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
}

// Goes over the room's players and asks for a true finish made in the running duel. With duel 3
// running, one player at FinishDuel 3 and another still at 2 give `all` = false, so the duel goes
// on.
void FinishLevelsStates::CheckFinish() {
  if (GameObject* room = waitingRoom.Get(); room && room->activeInHierarchy()) return;
  const net::ClientRoom* room = CurrentRoom(app());
  DuelsLevelManager* manager = Manager(initializationObjects.Get());
  if (!room || !manager) return;
  bool all = true;
  for (const auto& [number, player] : room->players) {
    // A player gone (its seat kept or not) no longer holds the duel up.
    if (!player.active || !FindValue(player.properties, PlayerKeys::kFinish)) continue;
    // A finish made in another duel (one that arrives late) is no finish of this one.
    all = all && BoolOr(player.properties, PlayerKeys::kFinish, false) &&
          IntOr(player.properties, PlayerKeys::kFinishDuel, -1) == manager->runningDuel;
  }
  SyncScreept2* sync = Sync(initializationObjects.Get());
  if (all)
    FinishStateGo();
  else if (!sync || sync->stateTimes != SyncScreept2::kResults)
    HideResults();  // results shown at the end of time stay up for their seconds
}

// Clearing LevelIsFinished is what allows FinishStateGo to run again for the next duel.
void FinishLevelsStates::HideResults() {
  if (GameObject* panel = finishPanel.Get()) panel->SetActive(false);
  HideCharacters();
  LevelIsFinished = false;
}

void FinishLevelsStates::HideCharacters() {
  for (const auto* list : {&characterPanels, &characterModels})
    for (const ObjectRef<GameObject>& o : *list)
      if (GameObject* object = o.Get()) object->SetActive(false);
}

// Reached both from CheckFinish and from the end of time, possibly for the same duel, so the
// second call stops at LevelIsFinished. It also does nothing once the manager reports gameEnd.
void FinishLevelsStates::FinishStateGo() {
  InitializationObjects* registry = initializationObjects.Get();
  DuelsLevelManager* manager = Manager(registry);
  const net::ClientRoom* room = CurrentRoom(app());
  if (LevelIsFinished || !room || (manager && manager->gameEnd)) return;
  if (GameObject* panel = finishPanel.Get()) panel->SetActive(true);
  if (Animator* title = finishTitle.Get()) title->SetTrigger("Go");
  // Collected in a pass of their own, because a rank needs the scores of all players. The second
  // loop walks the same map in the same order, so scores[slot] belongs to its player.
  std::vector<int> scores;
  for (const auto& [number, player] : room->players)
    scores.push_back(IntOr(player.properties, PlayerKeys::kScore, 0));
  LevelIsFinished = true;
  // SyncScreept2 notices the changed phase in its next Update and restarts its clock for the
  // results.
  if (SyncScreept2* sync = Sync(registry)) sync->stateTimes = SyncScreept2::kResults;
  // Clears what an earlier duel left on, so a slot whose player has since gone does not show up
  // again.
  HideCharacters();
  if (DuelsInterface* board = DuelLookups::Scores(app())) board->HideScoreMarkers();
  size_t slot = 0;
  for (const auto& [number, player] : room->players) {
    const int rank = DuelRules::RankOf(scores[slot], scores);
    // The array holds four places; a further player is still ranked but not stored.
    if (slot < playersPosition.size()) playersPosition[slot] = rank;
    ShowCharacter(slot++, player, rank);
  }
  auto* session = net::NetworkSession::Of(app());
  // Clients remove their own networked objects, and the host goes on to DestroyAll for the room.
  session->DestroyPlayerObjects(room->localNumber);
  if (session->client().IsHost()) session->DestroyAll();
}

void FinishLevelsStates::ShowCharacter(size_t slot, const net::Player& player, int rank) {
  GameObject* panel = At(characterPanels, slot);
  if (!panel) return;
  panel->SetActive(true);
  if (MeshRenderer* mesh = At(characterMesh, slot); mesh && !materislSkins.empty()) {
    // The number comes from the player's properties and may not fit the list, so it passes through
    // IndexOrFirst before it is used. The check for an empty list above keeps index 0 valid as the
    // fallback.
    const int hero = IntOr(player.properties, PlayerKeys::kNumberOfHero, 0);
    const size_t skin =
        IndexOrFirst(app().log(), "results skin", hero, materislSkins.size()).value_or(0);
    mesh->SetMaterial(materislSkins[skin]);
  }
  if (GameObject* model = At(characterModels, slot)) model->SetActive(true);
  Write(characterNumbers, slot, DuelRules::RankText(rank));
  if (Text* number = At(characterNumbers, slot)) number->SetColor(DuelRules::RankColor(rank));
  Write(characterNicknames, slot, player.nickname);
  Write(characterTotalScore, slot, std::to_string(IntOr(player.properties, PlayerKeys::kScore, 0)));
}

// Resetting the flag is enough, though FinishDuel keeps its old value: CheckFinish wants both to
// hold.
void FinishLevelsStates::CancelFinishPropertie() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  session->client().SetLocalPlayerProperties({{PlayerKeys::kFinish, net::Value(false)}});
}

void FinishLevelsStates::OnPlayerPropertiesChanged(const net::Player&,
                                                   const net::PropertyMap& changed, uint32_t) {
  // The type is checked before AsBool because the value arrives over the network. A reset to false
  // does not start a check.
  const net::Value* finish = FindValue(changed, PlayerKeys::kFinish);
  if (finish && finish->Type() == net::ValueType::Bool && finish->AsBool()) CheckFinish();
}

// The player who left may have been the last one the others were waiting for.
void FinishLevelsStates::OnPlayerLeft(const net::Player&, bool) { CheckFinish(); }

const OperationTable* FinishLevelsStates::Operations() const {
  static const OperationTable table{
      OperationTable::Op("FinishStateGo", &FinishLevelsStates::FinishStateGo),
      OperationTable::Op("CancelFinishPropertie", &FinishLevelsStates::CancelFinishPropertie),
  };
  return &table;
}

}  // namespace romp::game
