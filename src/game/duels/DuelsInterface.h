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

  void SetScore(int x) override;
  void SendFinishMessage() override;
  void DelayFinishMessage(float t);
  // The local player's plus marker shows x ("+10", "0", "-5"); the other slots' hide.
  void ScorePlusAnimation(int x);

  const OperationTable* Operations() const override;
};

}  // namespace romp::game
