#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/DuelScoreHook.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace romp

namespace romp::game {

class InitializationObjects;

// The duels' scoreboard and score operations. Every duel adds to the local player's one duel
// score through SetScore (kept within 0..1000 and published as "Score") and reports the end
// of its duel through SendFinishMessage ("Finish" = true).
class DuelsInterface : public NetworkListener<DuelScoreHook> {
 public:
  static constexpr int kMaxScore = 1000;

  std::vector<ObjectRef<GameObject>> ScorePanels;  // one per player slot
  std::vector<ObjectRef<Image>> icons;             // by "NumberOfHero"
  int score = 0;
  int position = 1;
  ObjectRef<InitializationObjects> initializationObjects;
  std::vector<ObjectRef<GameObject>> scorePlusObj;
  std::vector<ObjectRef<Text>> scorePlusText;
  std::vector<ObjectRef<Animator>> scorePlusAnim;

  // The children of a score panel the scoreboard writes.
  static constexpr const char* kIconName = "Icon";
  static constexpr const char* kRankName = "Rank";
  static constexpr const char* kScoreName = "Score";
  static constexpr const char* kNicknameName = "Nickname";

  void SetScore(int x) override;
  // "Finish" true, stamped with the running duel (see FinishLevelsStates).
  void SendFinishMessage() override;
  // A finish t seconds from now, for the duel running now: dropped if another has begun.
  void DelayFinishMessage(float t);
  void SendDelayedFinish();
  // The local player's plus marker shows x ("+10", "0", "-5"); the other slots' hide.
  void ScorePlusAnimation(int x);
  // Hides every slot's plus marker (the duel's results are up).
  void HideScoreMarkers();
  // One panel per player: icon by "NumberOfHero", nickname, score, and the rank coloured.
  void SetInPanels();

  void OnEnable() override;
  void OnPlayerPropertiesChanged(const net::Player& player, const net::PropertyMap& changed,
                                 uint32_t writer) override;
  void OnPlayerLeft(const net::Player& player, bool keepsSeat) override;
  const OperationTable* Operations() const override;

 private:
  int RunningDuel() const;
  void SendFinish(int duel);
  int delayedFinishDuel_ = -1;
};

}  // namespace romp::game
