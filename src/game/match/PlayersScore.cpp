#include "game/match/PlayersScore.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/match/Sortirovka.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr float kStartDelay = 0.5f;  // lets the last level's finish panel write "FullScore"
constexpr Color kLocalRow{0.5f, 1, 0.5f, 1};
constexpr Color kOtherRow{1, 1, 1, 1};

void Set(const ObjectRef<Text>& t, const std::string& s) {
  if (Text* text = t.Get()) text->SetText(s);
}
void Paint(const ObjectRef<Text>& t, Color c) {
  if (Text* text = t.Get()) text->SetColor(c);
}
}  // namespace

void PlayCoinSound(const ObjectRef<Component>& soundPlayer) {
  if (Component* sound = soundPlayer.Get())
    if (sound->HasOperation("Coin")) sound->CallOperation("Coin");
}

int PlayerInt(const net::Player& player, const char* key) {
  auto it = player.properties.find(key);
  return it != player.properties.end() && it->second.Type() == net::ValueType::Int
             ? it->second.AsInt()
             : 0;
}

void PlayersScore::OnEnable() {
  if (auto* session = net::NetworkSession::Of(app())) session->AddCallbackTarget(*this, *this);
}

void PlayersScore::OnDisable() {
  if (auto* session = net::NetworkSession::Of(app())) session->RemoveCallbackTarget(*this);
}

void PlayersScore::Start() {
  if (net::NetworkView* v = view.Get()) IsMine1 = v->isMine();
  if (!textScorePlus)
    if (Animator* popup = animTextScore.Get())
      textScorePlus = popup->gameObject().GetComponentInChildren<Text>(true);
  Invoke("InvokeStart", kStartDelay);
}

void PlayersScore::InvokeStart() {
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{0})}});
  Set(textScore, "0");
}

void PlayersScore::Update() {
  if (score == oldscore) return;
  if (score > oldscore) {
    PlayCoinSound(_soundControl_1);
    coins += score;
    Set(textScorePlus, "+" + std::to_string(score));
    if (Animator* popup = animTextScore.Get()) popup->SetTrigger("plus");
  }
  oldscore = score;
  scoreBestInt = std::max(scoreBestInt, score);
  Publish();
  Set(textScore, std::to_string(coins));
}

void PlayersScore::Publish() {
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{coins})}});
}

void PlayersScore::OnPlayerEntered(const net::Player&) { CheckNewPlayers(); }
void PlayersScore::OnPlayerLeft(const net::Player&, bool) { CheckNewPlayers(); }

void PlayersScore::OnPlayerPropertiesChanged(const net::Player&, const net::PropertyMap& changed,
                                             uint32_t) {
  if (changed.count(PlayerKeys::kScore) || changed.count(PlayerKeys::kFullScore)) CheckNewPlayers();
}

void PlayersScore::CheckNewPlayers() {
  nicknamesPlayers.clear();
  scoresPlayers.clear();
  fullScoresPlayers.clear();
  auto* session = net::NetworkSession::Of(app());
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (room) {
    for (const auto& [number, player] : room->players) {
      nicknamesPlayers.push_back(player.nickname);
      scoresPlayers.push_back(PlayerInt(player, PlayerKeys::kScore));
      fullScoresPlayers.push_back(PlayerInt(player, PlayerKeys::kFullScore));
    }
  }
  Sortirovka(scoresPlayers, nicknamesPlayers, fullScoresPlayers);
  WriteToTable();
}

void PlayersScore::WriteToTable() {
  for (int r = 0; r < kRows; ++r) {
    Set(textNickname[r], "");
    Set(textNumberPlayers[r], "");
    Set(textScores[r], "");
    Set(textScoresFull[r], "");
  }
  auto* session = net::NetworkSession::Of(app());
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  const net::Player* local = room ? room->Local() : nullptr;
  const int n = std::min<int>(kRows, static_cast<int>(nicknamesPlayers.size()));
  for (int r = 0; r < n; ++r) {
    Set(textNickname[r], nicknamesPlayers[r]);
    Set(textNumberPlayers[r], std::to_string(r + 1));
    Set(textScores[r], std::to_string(scoresPlayers[r]));
    Set(textScoresFull[r], std::to_string(fullScoresPlayers[r]));
    bool mine = local && nicknamesPlayers[r] == local->nickname;
    Color c = mine ? kLocalRow : kOtherRow;
    for (auto* column : {&textNickname, &textNumberPlayers, &textScores, &textScoresFull})
      Paint((*column)[r], c);
    if (mine) PlayerLeaderPosition(r, scoresPlayers[r]);
  }
}

void PlayersScore::PlayerLeaderPosition(int row, int points) {
  if (points != 0 && row != lastNumber && row >= 0 && row <= 2) {
    if (GameObject* youPos = app().scenes().Find("You pos")) {
      if (auto* text = youPos->GetComponentInChildren<Text>())
        text->SetText(row == 0 ? youreFirst : row == 1 ? youreSecond : youreThird);
      if (auto* animator = youPos->GetComponent<Animator>()) animator->SetTrigger("YouNumber");
    }
  }
  lastNumber = row;
}

const OperationTable* PlayersScore::Operations() const {
  static const OperationTable table{
      OperationTable::Op("InvokeStart", &PlayersScore::InvokeStart),
      OperationTable::Op("CheckNewPlayers", &PlayersScore::CheckNewPlayers),
  };
  return &table;
}

}  // namespace romp::game
