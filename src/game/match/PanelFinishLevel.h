#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/match/LevelFinishHook.h"

namespace romp {
class RectTransform;
class Text;
}  // namespace romp

namespace romp::game {

class PlayersScore;
class SyncScreept1;

// The finish panel of a party level. The countdown opens it when the level time is over; it
// then ranks the players by the level's points, pays the local player's points out as coins,
// adds them to "FullScore" two seconds later, counts the points over into the totals on screen,
// and, five seconds of the shared clock after opening, the host takes the room to the next
// scene of its sequence.
class PanelFinishLevel : public LevelFinishHook {
 public:
  static constexpr int kRows = 8;

  int timeToNextLevel = 5;
  int startTime = 0;
  int currentTime = 0;
  int currentTimeOld = 0;
  ObjectRef<RectTransform> skaleDownload;
  ObjectRef<Text> textTime;
  ObjectRef<PlayersScore> _playersScore;  // found by type when left empty
  std::array<ObjectRef<Text>, kRows> textNumberPlayers;
  std::array<ObjectRef<Text>, kRows> textScores;
  std::array<ObjectRef<Text>, kRows> textScoresFull;
  std::array<ObjectRef<Text>, kRows> textNickname;
  std::vector<std::string> nicknamesPlayers;
  std::vector<int> scoresPlayers;
  std::vector<int> scoresPlayersMooved;  // the totals on screen while the points count over
  std::vector<int> fullScoresPlayers;
  float tSpeedChangeScore = 0;
  float tCurrentTimeScore = 0;
  int currentNumberOfLevel = 0;
  int playerID = 0;
  int idLeader = 0;
  bool canWrite = true;
  int myScoreToSend = 0;
  ObjectRef<SyncScreept1> _syncScreept1;  // found by type when left empty

  // Read from the game's text tables when the scene starts.
  std::string startNextLevel = "Next level in";
  std::string startFinalResults = "Results in";  // after the game's last level

  // Called by the countdown every frame once the level time is over: opens once.
  void OpenFinish() override;
  bool IsOpen() const { return opened_; }
  void SetFullScoreToSvyaz2();
  void StartNextLvL();
  void WriteTable();

  // What the countdown leads to: the final results after the room's last level (a one-level
  // game's only one), else the next level.
  const std::string& FollowingText() const;

  void Start() override;
  void Update() override;
  // A panel that goes before its two seconds are up (the host took the room on, or this
  // client's panel opened late) adds the points to "FullScore" as it goes: they were paid.
  void OnDestroy() override;
  const OperationTable* Operations() const override;

 private:
  void Open();
  void ShowTime();
  void CountStep();
  int Clock() const;
  bool opened_ = false;
  int paid_ = 0;  // level points paid as coins so far
  bool fullScoreSent_ = false;
  bool lastLevel_ = false;  // read at scene start, when the room's position is this level's
};

}  // namespace romp::game
