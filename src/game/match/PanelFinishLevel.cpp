#include "game/match/PanelFinishLevel.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/Wallet.h"
#include "game/match/PlayersScore.h"
#include "game/match/ScoreTableRows.h"
#include "game/match/SyncScreept1.h"
#include "game/online/LevelSequence.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr float kFullScoreDelay = 2;  // the totals grow once the panel has been read a moment
constexpr int kCountingStartsAt = 4;  // seconds left when the points start counting over
constexpr float kStripWidth = 150;

void Set(const ObjectRef<Text>& t, const std::string& s) {
  if (Text* text = t.Get()) text->SetText(s);
}

const net::Player* LocalPlayer(App& app) {
  const net::ClientRoom* room = CurrentRoom(app);
  return room ? room->Local() : nullptr;
}
}  // namespace

int PanelFinishLevel::Clock() const {
  const SyncScreept1* sync = _syncScreept1.Get();
  return sync ? sync->serverTime : 0;
}

void PanelFinishLevel::Start() {
  startNextLevel = GameText(app(), "level.startNextLevel");
  startFinalResults = GameText(app(), "level.startFinalResults");
  // The host moves "CurrentNumberLevel" on when the panel opens, and a guest may hear of it
  // before or after its own panel opens: the level's position is taken while it is steady.
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return;
  const int position = IntOr(room->properties, RoomKeys::kCurrentNumberLevel, 0);
  lastLevel_ = LevelSequence::SceneOfRoomAt(room->properties, position + 1) == Scenes::kFinalResults;
}

const std::string& PanelFinishLevel::FollowingText() const {
  return lastLevel_ ? startFinalResults : startNextLevel;
}

void PanelFinishLevel::OpenFinish() {
  if (opened_) return;
  opened_ = true;
  LevelFinishHook::OpenFinish();
  Open();
}

void PanelFinishLevel::Open() {
  if (!_playersScore) _playersScore = app().scenes().FindObjectOfType<PlayersScore>();
  if (!_syncScreept1) _syncScreept1 = app().scenes().FindObjectOfType<SyncScreept1>();

  // The live table is already sorted by the level's points.
  if (PlayersScore* live = _playersScore.Get()) {
    nicknamesPlayers = live->GetNicknames();
    scoresPlayers = live->GetScores();
    fullScoresPlayers = live->GetFullScores();
  }
  scoresPlayers.resize(nicknamesPlayers.size());
  fullScoresPlayers.resize(nicknamesPlayers.size());
  scoresPlayersMooved = fullScoresPlayers;
  int highest = 0;
  idLeader = 0;
  for (size_t r = 0; r < scoresPlayers.size(); ++r)
    if (scoresPlayers[r] > highest) {
      highest = scoresPlayers[r];
      idLeader = static_cast<int>(r);
    }
  const net::Player* local = LocalPlayer(app());
  for (size_t r = 0; r < nicknamesPlayers.size(); ++r)
    if (local && nicknamesPlayers[r] == local->nickname) playerID = static_cast<int>(r);

  startTime = Clock();
  currentTime = currentTimeOld = timeToNextLevel;
  // One counting step per point of the leader, so the counting lasts about a second. With
  // nobody scoring there is nothing to count, and no step length to work out.
  tSpeedChangeScore = highest > 0 ? 1.0f / static_cast<float>(highest) : 0.0f;
  tCurrentTimeScore = 0;
  canWrite = true;
  ShowTime();
  WriteTable();

  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) {
    const net::ClientRoom* room = session->client().Room();
    currentNumberOfLevel = IntOr(room->properties, RoomKeys::kCurrentNumberLevel, 0) + 1;
    session->client().SetRoomProperties(
        {{RoomKeys::kCurrentNumberLevel, net::Value(int32_t{currentNumberOfLevel})}});
  }
  Invoke("SetFullScoreToSvyaz2", kFullScoreDelay);

  // Level points are paid one to one as coins, each client for its own player only.
  int points = local ? PlayerInt(*local, PlayerKeys::kScore) : 0;
  Wallet::Add(app(), points);
  paid_ = points;
}

void PanelFinishLevel::SetFullScoreToSvyaz2() {
  if (fullScoreSent_) return;
  const net::Player* local = LocalPlayer(app());
  if (!local) return;
  fullScoreSent_ = true;
  const int points = PlayerInt(*local, PlayerKeys::kScore);
  // A gate taken in the frame the clock ran out is published after the panel opened: it joins
  // the total, so it is paid too, and the coins stay the level's points.
  if (points > paid_) {
    Wallet::Add(app(), points - paid_);
    paid_ = points;
  }
  myScoreToSend = PlayerInt(*local, PlayerKeys::kFullScore) + points;
  net::NetworkSession::Of(app())->client().SetLocalPlayerProperties(
      {{PlayerKeys::kFullScore, net::Value(int32_t{myScoreToSend})}});
}

void PanelFinishLevel::OnDestroy() {
  if (opened_) SetFullScoreToSvyaz2();
}

void PanelFinishLevel::StartNextLvL() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost()) return;
  int scene = LevelSequence::SceneOfRoom(session->client().Room()->properties);
  // A guest whose next scene starts before it hears the new level's clock would otherwise
  // read this level's, find the time over and open that level's panel at once.
  if (SyncScreept1* sync = _syncScreept1.Get()) sync->EndLevelClock();
  session->DestroyAll();
  session->LoadScene(scene);
}

void PanelFinishLevel::ShowTime() {
  Set(textTime, FollowingText() + " " + std::to_string(currentTime));
}

void PanelFinishLevel::Update() {
  if (!opened_) return;
  // The host has set the clock back for the next level: the count stays where it was.
  if (Clock() < startTime) return;
  currentTime = startTime + timeToNextLevel - Clock();
  if (currentTime != currentTimeOld) {
    currentTimeOld = currentTime;
    if (currentTime < 0) {
      StartNextLvL();
      SetEnabled(false);
      return;
    }
    ShowTime();
    if (RectTransform* strip = skaleDownload.Get()) {
      float b =
          static_cast<float>(timeToNextLevel - currentTime) / static_cast<float>(timeToNextLevel);
      strip->SetAnchoredPosition({b * kStripWidth / 2 - kStripWidth / 2, 0});
      strip->SetSizeDelta({b * kStripWidth, 12});
    }
  }
  if (currentTime <= kCountingStartsAt && canWrite) {
    tCurrentTimeScore -= app().time().deltaTime();
    if (tCurrentTimeScore < 0) {
      tCurrentTimeScore = tSpeedChangeScore;
      CountStep();
    }
  }
}

void PanelFinishLevel::CountStep() {
  for (size_t r = 0; r < scoresPlayers.size(); ++r)
    if (scoresPlayers[r] > 0) {
      --scoresPlayers[r];
      ++scoresPlayersMooved[r];
    }
  WriteTable();
  if (static_cast<size_t>(idLeader) >= scoresPlayers.size() || scoresPlayers[idLeader] <= 0)
    canWrite = false;
}

void PanelFinishLevel::WriteTable() {
  const net::Player* local = LocalPlayer(app());
  std::vector<ScoreRowTexts> rows;
  for (size_t r = 0; r < nicknamesPlayers.size() && r < size_t{kRows}; ++r)
    rows.push_back(
        {nicknamesPlayers[r], scoresPlayers[r] > 0 ? "+" + std::to_string(scoresPlayers[r]) : "",
         std::to_string(scoresPlayersMooved[r]), local && nicknamesPlayers[r] == local->nickname});
  WriteScoreRows<kRows>({textNumberPlayers, textNickname, textScores, textScoresFull}, rows, false);
}

const OperationTable* PanelFinishLevel::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SetFullScoreToSvyaz2", &PanelFinishLevel::SetFullScoreToSvyaz2),
      OperationTable::Op("StartNextLvL", &PanelFinishLevel::StartNextLvL),
  };
  return &table;
}

}  // namespace romp::game
