/*
 * Ranks the room's players by score, fills the podium and pays the local player coins, all
 * starting from OnEnable. The podium helpers do the ranking and display, while the reward is
 * worked out separately through RoomScores, RankOf and Reward. RewardingPlayer then counts a win
 * if there is one, adds the coins, writes the amount and schedules OpenRewardPanel. Both of those
 * reach the UI through the registry that OnEnable looks up.
 */
#include "game/match/FinishRoomController.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundController2.h"
#include "game/core/Wallet.h"
#include "game/match/PlayersScore.h"
#include "net/client/ClientRoom.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr Vector3 kCameraPosition{0.108f, 1.14f, -10.78f};
constexpr float kRewardPanelDelay = 1;
constexpr int kMinimumReward = 50;  // everyone who saw a duel series through gets something
}  // namespace

std::optional<FinishRoomController::RewardParameters> FinishRoomController::RewardFor(int n) {
  switch (n) {
    case 1:
      return RewardParameters{{}, 375};
    case 2:
      return RewardParameters{{50}, 425};
    case 3:
      return RewardParameters{{100, 50}, 475};
    case 4:
      return RewardParameters{{150, 100, 50}, 550};
    default:
      return std::nullopt;  // more than four (an 8-player room) or nobody: no reward
  }
}

// With scores 300, 200, 200 and 100, both 200s get rank 2 and the 100 gets rank 4; an empty list
// gives 1.
int FinishRoomController::RankOf(int s, const std::vector<int>& scores) {
  // Equal scores share the better rank.
  return 1 + static_cast<int>(
                 std::count_if(scores.begin(), scores.end(), [s](int other) { return other > s; }));
}

// The bonus is added first, then the cap applies, then the minimum. With three players, rank 1 and
// 450 points make 550, cut to 475, while rank 3 with 0 points is raised to 50.
int FinishRoomController::Reward(int n, int rank, int s) {
  const std::optional<RewardParameters> table = RewardFor(n);
  if (!table) return 0;
  // A rank below 1 gets the index one past the end, so it earns no bonus.
  const size_t index = rank > 0 ? static_cast<size_t>(rank - 1) : table->rankBonus.size();
  const int bonus = index < table->rankBonus.size() ? table->rankBonus[index] : 0;
  const int reward = std::min(s + bonus, table->cap);
  return reward <= kMinimumReward ? kMinimumReward : reward;
}

PodiumView FinishRoomController::View() const {
  return {{&pers1st, &pers2nd, &pers3rd, &pers4th}, &textsNames, &textsCoins};
}

int FinishRoomController::LocalScore() const {
  const net::ClientRoom* room = PodiumRoom(app());
  const net::Player* local = room ? room->Local() : nullptr;
  return local ? PlayerInt(*local, PlayerKeys::kScore) : 0;
}

// The local player's own score can stay in the list, because RankOf counts only strictly higher
// ones.
std::vector<int> FinishRoomController::RoomScores() const {
  std::vector<int> scores;
  if (const net::ClientRoom* room = PodiumRoom(app()))
    for (const auto& [number, player] : room->players)
      scores.push_back(PlayerInt(player, PlayerKeys::kScore));
  return scores;
}

void FinishRoomController::OnEnable() {
  ProfileStore& store = app().store();
  store.SetInt(ProfileKeys::kScaleParty5Play, store.GetInt(ProfileKeys::kScaleParty5Play) + 1);
  // Must come before RewardingPlayer, which writes the amount through this registry.
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
  if (GameObject* camera = cam.Get())
    camera->transform().SetPositionAndRotation(kCameraPosition, Quaternion::Identity());
  if (const net::ClientRoom* room = PodiumRoom(app())) {
    RankPlayers(*room, PlayerKeys::kScore, nicknamesPlayers, scoresPlayers);
    MestaIgrokov(View(), nicknamesPlayers, scoresPlayers, *room);
  }
  // Runs without a room too: the player count is then 0, so the reward is 0.
  RewardingPlayer();
}

// Looks up the bonus alone and pays nothing. RankOf returns at least 1, so the index cannot go
// below 0.
int FinishRoomController::AddBonus() {
  const net::ClientRoom* room = PodiumRoom(app());
  const int n = room ? static_cast<int>(room->PlayerCount()) : 0;
  const std::optional<RewardParameters> table = RewardFor(n);
  if (!table) return 0;
  const size_t index = static_cast<size_t>(RankOf(LocalScore(), RoomScores()) - 1);
  return index < table->rankBonus.size() ? table->rankBonus[index] : 0;
}

void FinishRoomController::RewardingPlayer() {
  const net::ClientRoom* room = PodiumRoom(app());
  const int n = room ? static_cast<int>(room->PlayerCount()) : 0;
  const int s = LocalScore();
  int reward = 0;
  if (RewardFor(n)) {
    const int rank = RankOf(s, RoomScores());
    // Tied leaders all have rank 1, so each counts a win on its own client; so does a player alone
    // in the room.
    if (rank == 1) {
      ProfileStore& store = app().store();
      store.SetInt(ProfileKeys::kScaleParty2Win, store.GetInt(ProfileKeys::kScaleParty2Win) + 1);
    }
    reward = Reward(n, rank, s);
  }
  // Flushes the counters above together with the coins.
  Wallet::Add(app(), reward);
  if (InitializationObjects* registry = initializationObjects.Get())
    if (Text* text = registry->textCoinRewardInEnd.Get()) text->SetText(std::to_string(reward));
  // The string matches the entry in Operations, so rename both together.
  Invoke("OpenRewardPanel", kRewardPanelDelay);
}

// Runs after the delay, so it fetches the objects again and skips any that are gone.
void FinishRoomController::OpenRewardPanel() {
  InitializationObjects* registry = initializationObjects.Get();
  if (!registry) return;
  if (GameObject* panel = registry->panelRewardInEnd.Get()) panel->SetActive(true);
  if (SoundController2* sounds = registry->soundController2.Get()) sounds->SoundBonus();
}

void FinishRoomController::Update() { FireworksStep(app(), randomski, saluts, sourceAudio, clip); }

const OperationTable* FinishRoomController::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OpenRewardPanel", &FinishRoomController::OpenRewardPanel),
      OperationTable::Op("RewardingPlayer", &FinishRoomController::RewardingPlayer),
  };
  return &table;
}

}  // namespace romp::game
