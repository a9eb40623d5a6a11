/*
 * Keeps the local player's duel score, publishes it as a player property and draws the scoreboard
 * from the properties of everyone in the room. SetScore writes the property, and a reported change
 * of score or character leads back to SetInPanels, which redraws the whole board. Finishes are
 * sent as properties too, together with the number of the duel they belong to. Panels and plus
 * markers are both indexed by the player's place in the room's list.
 */
#include "game/duels/DuelsInterface.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/core/IndexClamp.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsLevelManager.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// The local player's index in the room's player list (by number), or -1 outside a room.
int LocalSlot(const net::ClientRoom& room) {
  // Counts places, not player numbers: with players 2, 5 and 7, local number 5 is slot 1.
  int slot = 0;
  for (const auto& [number, player] : room.players) {
    if (number == room.localNumber) return slot;
    ++slot;
  }
  return -1;
}

// The named child's component of a score panel, or null.
template <class T>
T* Part(GameObject& panel, const char* name) {
  Transform* child = panel.transform().Find(name);
  return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// Visits every marker, so the others are switched off as the local one is shown. Outside a room
// the slot is -1, which matches none, and all are hidden.
void DuelsInterface::ScorePlusAnimation(int x) {
  const net::ClientRoom* room = CurrentRoom(app());
  const int mine = room ? LocalSlot(*room) : -1;
  for (size_t i = 0; i < scorePlusObj.size(); ++i) {
    GameObject* marker = scorePlusObj[i].Get();
    if (!marker) continue;
    const bool show = static_cast<int>(i) == mine;
    marker->SetActive(show);
    if (show && i < scorePlusText.size() && scorePlusText[i])
      scorePlusText[i]->SetText(DuelRules::MarkerText(x));
  }
}

void DuelsInterface::HideScoreMarkers() {
  for (ObjectRef<GameObject>& marker : scorePlusObj)
    if (GameObject* o = marker.Get()) o->SetActive(false);
}

void DuelsInterface::SetScore(int x) {
  ScorePlusAnimation(x);
  // The marker shows the requested change while the total is clamped: at score 5, a change of -10
  // shows "-10" and leaves 0. The property carries the new total, not the change.
  score = std::clamp(score + x, 0, kMaxScore);
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{score})}});
}

int DuelsInterface::RunningDuel() const {
  InitializationObjects* registry = initializationObjects.Get();
  GameObject* o = registry ? registry->duelsLevelManager.Get() : nullptr;
  auto* manager = o ? o->GetComponent<DuelsLevelManager>() : nullptr;
  // -1 stands for no known duel, when the registry, the manager's object or its component is
  // missing.
  return manager ? manager->runningDuel : -1;
}

// Both properties go in one call, so the finish flag travels with the duel it is for.
void DuelsInterface::SendFinish(int duel) {
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties(
        {{PlayerKeys::kFinish, net::Value(true)},
         {PlayerKeys::kFinishDuel, net::Value(int32_t{duel})}});
}

void DuelsInterface::SendFinishMessage() { SendFinish(RunningDuel()); }

void DuelsInterface::DelayFinishMessage(float t) {
  // The duel is noted now, because another one may be running when the delay is over. The string
  // below is the name Operations lists the method under, so the two must be renamed together.
  delayedFinishDuel_ = RunningDuel();
  Invoke("SendDelayedFinish", t);
}

void DuelsInterface::SendDelayedFinish() {
  // A finish asked for in duel 2 that fires while duel 3 runs is dropped, so it cannot set the
  // finish flag during the wrong duel.
  if (delayedFinishDuel_ != RunningDuel()) {
    app().log().Info("DuelsInterface: a finish of duel " + std::to_string(delayedFinishDuel_) +
                     " came after it ended; dropped");
    return;
  }
  SendFinish(delayedFinishDuel_);
}

void DuelsInterface::OnEnable() {
  NetworkListener::OnEnable();
  // A registry set by the scene is kept. The board is then drawn at once, as changes may have
  // happened while this was disabled.
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
  SetInPanels();
}

void DuelsInterface::SetInPanels() {
  // All panels go dark first, so a slot without a player stays hidden, as does the whole board
  // outside a room.
  for (const ObjectRef<GameObject>& panel : ScorePanels)
    if (GameObject* o = panel.Get()) o->SetActive(false);
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return;
  // Scores are gathered in a pass of their own because each rank needs all of them. Both loops
  // walk the same player list, so scores[slot] belongs to the player at hand.
  std::vector<int> scores;
  for (const auto& [number, player] : room->players)
    scores.push_back(IntOr(player.properties, PlayerKeys::kScore, 0));
  size_t slot = 0;
  for (const auto& [number, player] : room->players) {
    GameObject* panel = slot < ScorePanels.size() ? ScorePanels[slot].Get() : nullptr;
    // The slot advances before the null check, so a missing panel does not shift the players after
    // it.
    const int own = scores[slot++];
    if (!panel) continue;
    panel->SetActive(true);
    if (auto* name = Part<Text>(*panel, kNicknameName)) name->SetText(player.nickname);
    if (auto* value = Part<Text>(*panel, kScoreName)) value->SetText(std::to_string(own));
    if (auto* image = Part<Image>(*panel, kIconName); image && !icons.empty()) {
      // The number comes from a peer, so it is checked against the icon list before use. Only the
      // icon's colour is copied to the panel.
      const int hero = IntOr(player.properties, PlayerKeys::kNumberOfHero, 0);
      const size_t icon =
          IndexOrFirst(app().log(), "scoreboard icon", hero, icons.size()).value_or(0);
      if (Image* source = icons[icon].Get()) image->SetColor(source->color());
    }
    if (auto* label = Part<Text>(*panel, kRankName)) {
      const int rank = DuelRules::RankOf(own, scores);
      label->SetText(DuelRules::RankText(rank));
      label->SetColor(DuelRules::RankColor(rank));
    }
  }
}

void DuelsInterface::OnPlayerPropertiesChanged(const net::Player&, const net::PropertyMap& changed,
                                               uint32_t) {
  // One player's new score can change the others' ranks, so the whole board is redrawn; changes of
  // other properties are ignored.
  if (FindValue(changed, PlayerKeys::kScore) || FindValue(changed, PlayerKeys::kNumberOfHero))
    SetInPanels();
}

// A departure can move later players up a slot and alter ranks, so no single panel can be updated
// alone.
void DuelsInterface::OnPlayerLeft(const net::Player&, bool) { SetInPanels(); }

const OperationTable* DuelsInterface::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SendFinishMessage", &DuelsInterface::SendFinishMessage),
      OperationTable::Op("DelayFinishMessage", &DuelsInterface::DelayFinishMessage),
      OperationTable::Op("SendDelayedFinish", &DuelsInterface::SendDelayedFinish),
      OperationTable::Op("SetScore", &DuelsInterface::SetScore),
  };
  return &table;
}

}  // namespace romp::game
