/*
 * Turns the streak in score into points, publishes them and keeps the table in step with the room.
 * Update watches score and hands the total to Publish. The table does not read that total:
 * CheckNewPlayers rebuilds it from the players' properties when someone joins, leaves or has a
 * score changed, filling three parallel lists that pass through Sortirovka to WriteToTable, which
 * also sets off the place message.
 */
#include "game/match/PlayersScore.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/RoomValues.h"
#include "game/match/ScoreTableRows.h"
#include "game/match/Sortirovka.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr float kStartDelay = 0.5f;  // lets the last level's finish panel write "FullScore"

void Set(const ObjectRef<Text>& t, const std::string& s) {
  if (Text* text = t.Get()) text->SetText(s);
}
}  // namespace

void PlayCoinSound(const ObjectRef<Component>& soundPlayer) {
  if (Component* sound = soundPlayer.Get())
    if (sound->HasOperation("Coin")) sound->CallOperation("Coin");
}

int PlayerInt(const net::Player& player, const char* key) {
  return IntOr(player.properties, key, 0);
}

void PlayersScore::Start() {
  youreFirst = GameText(app(), "level.youreFirst");
  youreSecond = GameText(app(), "level.youreSecond");
  youreThird = GameText(app(), "level.youreThird");
  if (net::NetworkView* v = view.Get()) IsMine1 = v->isMine();
  if (!textScorePlus)
    if (Animator* popup = animTextScore.Get())
      textScorePlus = popup->gameObject().GetComponentInChildren<Text>(true);
  // The method is named by a string that is also listed in Operations(), so a rename has to change
  // both.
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
    // Streak values 1, 2, 3 bring coins to 1, 3 and 6. A drop to 0 skips this block, so points
    // already earned stay.
    coins += score;
    Set(textScorePlus, "+" + std::to_string(score));
    if (Animator* popup = animTextScore.Get()) popup->SetTrigger("plus");
  }
  oldscore = score;
  scoreBestInt = std::max(scoreBestInt, score);
  // Runs after a drop as well. What goes out is coins, not the streak, so a death sends the same
  // total again.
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
  // An index must mean the same player in all three lists, so they are emptied, filled and sorted
  // together. With no room they stay empty and the table gets no rows.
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
  auto* session = net::NetworkSession::Of(app());
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  const net::Player* local = room ? room->Local() : nullptr;
  std::vector<ScoreRowTexts> rows;
  // Only the first four places get a row, so a local player ranked fifth triggers no place
  // message. The lists carry no player number, which is why the local row is found by nickname.
  for (size_t r = 0; r < nicknamesPlayers.size() && r < size_t{kRows}; ++r)
    rows.push_back({nicknamesPlayers[r], std::to_string(scoresPlayers[r]),
                    std::to_string(fullScoresPlayers[r]),
                    local && nicknamesPlayers[r] == local->nickname});
  WriteScoreRows<kRows>({textNumberPlayers, textNickname, textScores, textScoresFull}, rows, true);
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].local) PlayerLeaderPosition(static_cast<int>(r), scoresPlayers[r]);
}

void PlayersScore::PlayerLeaderPosition(int row, int points) {
  // Zero points keep the tie at the start of a level quiet. With 5 points, moving from row 1 to
  // row 0 shows youreFirst, and staying there shows nothing more.
  if (points != 0 && row != lastNumber && row >= 0 && row <= 2) {
    if (GameObject* youPos = app().scenes().Find(ObjectNames::kYouPos)) {
      if (auto* text = youPos->GetComponentInChildren<Text>())
        text->SetText(row == 0 ? youreFirst : row == 1 ? youreSecond : youreThird);
      if (auto* animator = youPos->GetComponent<Animator>()) animator->SetTrigger("YouNumber");
    }
  }
  // Stored even when nothing was shown, so coming back from fourth to third counts as a change. It
  // starts at 0, so a player who leads from the outset gets no message.
  lastNumber = row;
}

const OperationTable* PlayersScore::Operations() const {
  // Built once, on first use, and shared by the instances; it holds member pointers, not objects.
  static const OperationTable table{
      OperationTable::Op("InvokeStart", &PlayersScore::InvokeStart),
      OperationTable::Op("CheckNewPlayers", &PlayersScore::CheckNewPlayers),
  };
  return &table;
}

}  // namespace romp::game
