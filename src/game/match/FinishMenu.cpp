#include "game/match/FinishMenu.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/Wallet.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr float kRankingDelay = 0.2f;  // the players' last "FullScore" writes have arrived
constexpr float kBonusLabelsDelay = 0.5f;
constexpr float kBonusPaidDelay = 0.8f;  // after the labels, so the totals grow on screen
}  // namespace

std::vector<int> FinishMenu::PlaceBonuses(int n) {
  switch (n) {
    case 1:
      return {100};
    case 2:
      return {150, 75};
    case 3:
      return {250, 150, 75};
    case 4:
      return {300, 225, 150, 75};
    default:
      return {};  // more than four (an 8-player room) or nobody: no bonus
  }
}

PodiumView FinishMenu::View() const {
  return {{&pers1st, &pers2nd, &pers3rd, &pers4th}, &textsNames, &textsCoins};
}

int FinishMenu::RoomPlayerCount() const {
  const net::ClientRoom* room = PodiumRoom(app());
  return room ? static_cast<int>(room->PlayerCount()) : 0;
}

void FinishMenu::Start() {
  auto* session = net::NetworkSession::Of(app());
  // The game is over: the room leaves the lobby lists so nobody joins a finished game.
  if (session && session->client().IsHost()) session->client().SetRoomVisible(false);
  Invoke("CheckNewPlayers", kRankingDelay);
  Invoke("BonusDefine", kBonusLabelsDelay);
}

void FinishMenu::CheckNewPlayers() {
  const net::ClientRoom* room = PodiumRoom(app());
  if (!room) return;
  RankPlayers(*room, PlayerKeys::kFullScore, nicknamesPlayers, scoresPlayers, &numbersPlayers);
  MestaIgrokov(View(), nicknamesPlayers, scoresPlayers, *room);
  MarkLocalPlayer();
}

int FinishMenu::LocalPlace() const {
  const net::ClientRoom* room = PodiumRoom(app());
  if (!room) return -1;
  auto it = std::find(numbersPlayers.begin(), numbersPlayers.end(), room->localNumber);
  return it == numbersPlayers.end() ? -1 : static_cast<int>(it - numbersPlayers.begin());
}

void FinishMenu::MarkLocalPlayer() {
  const int place = LocalPlace();
  for (size_t p = 0; p < textsYou.size(); ++p)
    if (Text* you = textsYou[p].Get()) you->gameObject().SetActive(static_cast<int>(p) == place);
  if (place < 0) return;
  if (place >= kPodiumPlaces) {
    // Fifth or later in a room of eight: no step and no bonus, but the player learns its place.
    ShowReward("You: place " + std::to_string(place + 1));
    return;
  }
  // The character on the step is the one model of the place's array that is on show.
  const PodiumModels* models = View().models[static_cast<size_t>(place)];
  for (const auto& m : *models)
    if (GameObject* model = m.Get(); model && model->activeSelf())
      for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
        r->SetOutline(true);
        r->SetOutlineColor(kLocalPlayerColor);
      }
}

void FinishMenu::ShowReward(const std::string& text) {
  Text* label = textReward.Get();
  if (!label) return;
  label->SetText(text);
  if (GameObject* panel = panelReward.Get()) panel->SetActive(true);
}

void FinishMenu::BonusDefine() {
  const std::vector<int> bonuses = PlaceBonuses(RoomPlayerCount());
  if (bonuses.empty()) return;
  for (size_t p = 0; p < bonuses.size() && p < textsBonus.size(); ++p)
    if (Text* label = textsBonus[p].Get()) {
      label->SetText("+" + std::to_string(bonuses[p]));
      label->gameObject().SetActive(true);
    }
  Invoke("BonusAddToPlayerList", kBonusPaidDelay);
}

void FinishMenu::BonusAddToPlayerList() {
  // Counted again: the bonuses go by the players still in the room when they are paid.
  const int n = RoomPlayerCount();
  const std::vector<int> bonuses = PlaceBonuses(n);
  const size_t listed = std::min(nicknamesPlayers.size(), scoresPlayers.size());
  for (size_t p = 0; p < listed && p < bonuses.size(); ++p) {
    scoresPlayers[p] += bonuses[p];
    if (p < textsCoins.size())
      if (Text* value = textsCoins[p].Get()) value->SetText(std::to_string(scoresPlayers[p]));
  }

  const net::ClientRoom* room = PodiumRoom(app());
  const net::Player* local = room ? room->Local() : nullptr;
  // The local player's place by its number, not its nickname: two players of one name would
  // otherwise both be paid the better place.
  const int place = LocalPlace();
  int myBonus = 0;
  if (n == 1)
    myBonus = bonuses[0];
  else if (local && place >= 0 && static_cast<size_t>(place) < std::min(listed, bonuses.size()))
    myBonus = bonuses[static_cast<size_t>(place)];
  if (myBonus > 0) {
    Wallet::Add(app(), myBonus);
    ShowReward("+" + std::to_string(myBonus) + " coins");
  }

  // The party total starts again from 0 in the next game.
  if (auto* session = net::NetworkSession::Of(app()); session && local) {
    _myCustomProperties[PlayerKeys::kFullScore] = net::Value(int32_t{0});
    session->client().SetLocalPlayerProperties(_myCustomProperties);
  }
}

void FinishMenu::Update() { FireworksStep(app(), randomski, saluts, sourceAudio, clip); }

const OperationTable* FinishMenu::Operations() const {
  static const OperationTable table{
      OperationTable::Op("CheckNewPlayers", &FinishMenu::CheckNewPlayers),
      OperationTable::Op("BonusDefine", &FinishMenu::BonusDefine),
      OperationTable::Op("BonusAddToPlayerList", &FinishMenu::BonusAddToPlayerList),
  };
  return &table;
}

}  // namespace romp::game
