#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"
#include "game/match/LevelScoreHook.h"

namespace romp {
class Animator;
class Text;
}  // namespace romp

namespace romp::net {
class NetworkView;
struct Player;
}  // namespace romp::net

namespace romp::game {

// The level's score counter and live table. Level controllers raise the streak `score` by one
// per pickup or gate; each rise is worth the new streak value, so a run of pickups pays
// 1 + 2 + 3 ... and a death (the player states set `score` to 0) starts the run over. The
// level's points are published as the player property "Score"; the table shows every player's
// "Score" and "FullScore", sorted by the level's points.
class PlayersScore : public NetworkListener<LevelScoreHook> {
 public:
  static constexpr int kRows = 4;

  ObjectRef<net::NetworkView> view;
  std::array<ObjectRef<Text>, kRows> textNumberPlayers;
  std::array<ObjectRef<Text>, kRows> textScores;
  std::array<ObjectRef<Text>, kRows> textScoresFull;
  std::array<ObjectRef<Text>, kRows> textNickname;
  ObjectRef<Text> textScore;
  ObjectRef<Animator> animTextScore;
  ObjectRef<Text> textScorePlus;  // taken from the popup when left empty
  bool IsMine1 = true;
  std::vector<std::string> nicknamesPlayers;
  std::vector<int> scoresPlayers;
  std::vector<int> fullScoresPlayers;
  int lastNumber = 0;
  // `score` (the streak) comes from LevelScoreHook.
  int scoreBestInt = 0;
  int oldscore = 0;
  // The character's sound player registers itself here; its one-shot "Coin" marks a rise.
  ObjectRef<Component> _soundControl_1;
  int coins = 0;  // the local player's level points
  const net::Player* Player = nullptr;

  // Place texts, read from the game's text tables when the scene starts.
  std::string youreFirst = "You're first!";
  std::string youreSecond = "You're second!";
  std::string youreThird = "You're third!";

  void InvokeStart();
  void CheckNewPlayers();
  void WriteToTable();
  void PlayerLeaderPosition(int row, int points);

  const std::vector<std::string>& GetNicknames() const { return nicknamesPlayers; }
  const std::vector<int>& GetScores() const { return scoresPlayers; }
  const std::vector<int>& GetFullScores() const { return fullScoresPlayers; }
  void SetPlayerInfo(const net::Player* player) { Player = player; }

  void Start() override;
  void Update() override;
  void OnPlayerEntered(const net::Player& player) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  const OperationTable* Operations() const override;

 private:
  void Publish();
};

// Plays the coin one-shot of a registered sound player, if there is one.
void PlayCoinSound(const ObjectRef<Component>& soundPlayer);

// An int player property, 0 when absent or of another type (the value comes from another
// client).
int PlayerInt(const net::Player& player, const char* key);

}  // namespace romp::game
