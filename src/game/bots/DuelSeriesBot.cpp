/*
 * Walks a player through the duels scene by looking at the level manager anew on each call. Frame
 * chooses between the waiting room, the running duel and, once the game has ended, letting go of
 * the input. The finish room is handled by ReadRewardAndLeave, which the caller repeats until it
 * returns true. Times are kept on the caller's clock, and a negative time means not yet.
 */
#include "game/bots/DuelSeriesBot.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SyncScreept2.h"
#include "game/match/FinishRoomController.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

namespace {
constexpr double kPressAgainSeconds = 2;  // a Start the room has not taken yet is pressed again
}  // namespace

void DuelSeriesBot::Frame(App& app, double now) {
  auto* manager = app.scenes().FindObjectOfType<DuelsLevelManager>();
  if (!manager) return;
  if (enteredAt_ < 0) enteredAt_ = now;
  if (!manager->started)
    InWaitingRoom(app, now);
  else if (!manager->gameEnd)
    PlayDuel(app);
  else
    Release(app);
}

void DuelSeriesBot::InWaitingRoom(App& app, double now) {
  auto* session = net::NetworkSession::Of(app);
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (!room || !session->client().IsHost()) return;
  if (pressedAt_ >= 0 && now - pressedAt_ < kPressAgainSeconds) return;
  const bool crewIn = static_cast<int>(room->PlayerCount()) >= crewSize_;
  // Someone leaving restarts the look-about wait: a crew complete at 10, short at 13 and complete
  // again at 14 is ready at 20, not 16. The patience limit runs on regardless, from the first
  // frame in the scene.
  if (!crewIn) crewInSince_ = -1;
  if (crewIn && crewInSince_ < 0) crewInSince_ = now;
  const bool ready = crewIn && now - crewInSince_ >= kLookAboutSeconds;
  if (!ready && now - enteredAt_ < kPatienceSeconds) return;
  auto* table = app.scenes().FindObjectOfType<InterfaceWaitingRoom>();
  if (!table) return;
  // As a player would: the Start button with company, the solo one alone.
  if (room->PlayerCount() > 1)
    table->OnClickButtonStart();
  else
    table->OnClickButtonStartSolo();
  pressedAt_ = now;
  pressedStart_ = true;
}

void DuelSeriesBot::PlayDuel(App& app) {
  auto* manager = app.scenes().FindObjectOfType<DuelsLevelManager>();
  SyncScreept2* sync = manager->syncScreept2.Get();
  const int duel = manager->runningDuel;
  const std::optional<std::string> block = manager->RoomBlock();
  if (!sync || !block || duel < 0 || duel >= DuelRules::kDuelsPerSeries) return;
  const int blockIndex = (*block)[static_cast<size_t>(duel)] - '0';
  GameObject* root = manager->levelsBlocks[static_cast<size_t>(blockIndex)].Get();
  if (duel != duelOf_) {
    // The old bot must let go before it is replaced, or a button it holds would stay down with no
    // bot left to release it.
    Release(app);
    duelOf_ = duel;
    blockOf_ = blockIndex;
    // Each place in the series gets its own seed: with seed 10, the third duel (index 2) uses 12.
    duelBot_ = MakeDuelBot(blockIndex, seed_ + static_cast<uint64_t>(duel));
    played_.push_back(std::string(1, static_cast<char>('0' + blockIndex)));
  }
  if (!duelBot_ || !root || !root->activeInHierarchy()) return;
  if (sync->stateTimes == SyncScreept2::kPlay)
    duelBot_->Frame(app, *root);
  else
    duelBot_->Release(app);
}

void DuelSeriesBot::Release(App& app) {
  if (duelBot_) duelBot_->Release(app);
}

bool DuelSeriesBot::AtFinishRoom(App& app) const {
  auto* manager = app.scenes().FindObjectOfType<DuelsLevelManager>();
  return manager && manager->gameEnd;
}

bool DuelSeriesBot::ReadRewardAndLeave(App& app, double now, Outcome& out) {
  if (finishSeenAt_ < 0) finishSeenAt_ = now;
  auto* finish = app.scenes().FindObjectOfType<FinishRoomController>();
  // The settle time counts from the first call here, and a call still pending on the controller
  // holds the bot back too.
  if (!finish || now - finishSeenAt_ < kFinishSettle || finish->IsInvoking()) return false;
  const net::ClientRoom* room = CurrentRoom(app);
  const net::Player* me = room ? room->Local() : nullptr;
  // Without a local player the score and rank in out stay as they were, but the bot still leaves.
  if (me) {
    out.score = IntOr(me->properties, PlayerKeys::kScore, 0);
    std::vector<int> scores;
    for (const auto& [number, player] : room->players)
      scores.push_back(IntOr(player.properties, PlayerKeys::kScore, 0));
    out.rank = DuelRules::RankOf(out.score, scores);
  }
  out.duelsPlayed = played_;
  Release(app);
  if (auto* sync = app.scenes().FindObjectOfType<SyncScreept2>(true)) sync->ButtonX();
  return true;
}

}  // namespace romp::game
