#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/match/PodiumRanking.h"
#include "net/Value.h"
#include "present/audio/AudioClip.h"

namespace romp::game {

class InitializationObjects;

// The duels' finish room: when it opens it ranks the room's players by the duel score "Score",
// shows the podium and pays the local player a coin reward from score, rank and player count.
class FinishRoomController : public Component {
 public:
  struct RewardParameters {
    std::vector<int> rankBonus;  // rank 1 first; ranks past the end get 0
    int cap = 0;
  };

  ObjectRef<GameObject> cam;  // the main camera
  PodiumModels pers1st;
  PodiumModels pers2nd;
  PodiumModels pers3rd;
  PodiumModels pers4th;
  PodiumTexts textsNames;
  PodiumTexts textsCoins;
  PodiumTexts textsBonus;  // the finish room shows no bonus labels
  std::vector<ObjectRef<ParticleEffect>> saluts;
  ObjectRef<AudioSource> sourceAudio;
  AudioClipPtr clip;
  std::vector<std::string> nicknamesPlayers;
  std::vector<int> scoresPlayers;
  net::PropertyMap _myCustomProperties;
  float randomski = 0;
  ObjectRef<InitializationObjects> initializationObjects;  // found when the room opens

  // The reward table for a room of n players; none when n earns nothing.
  static std::optional<RewardParameters> RewardFor(int n);
  // The coins for score s at `rank` among n players (0 when n earns nothing, else at least 50).
  static int Reward(int n, int rank, int s);
  // 1 + the number of scores strictly above s.
  static int RankOf(int s, const std::vector<int>& scores);

  // The rank bonus of the local player (0 outside the table).
  int AddBonus();
  void RewardingPlayer();
  void OpenRewardPanel();

  void OnEnable() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  PodiumView View() const;
  int LocalScore() const;
  std::vector<int> RoomScores() const;
};

}  // namespace romp::game
