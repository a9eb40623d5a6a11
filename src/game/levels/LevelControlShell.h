#pragma once

#include <string_view>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/Tags.h"
#include "game/match/LevelCharacterHooks.h"

namespace romp {
class Collider;
class GameObject;
class WorldLabel;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class SyncScreept1;

// What the party shell and the full-course shell share: the seven level controllers side by
// side on the character, of which the scene's level number (`SyncScreept1::levelId`, equal to
// the room mode) picks one; the per-frame control and the revival go to that one. The
// controllers arrive with their levels: each slot holds the object's component of that class
// and is reached by the operations named below, so a level whose controller is not there yet
// still plays (the character stands, gates score, traps kill).
//
// Contacts with the level are handled on the owner's copy only; tags say what was touched.
class LevelControlShell : public LevelCharacterHooks {
 public:
  // Traps on this layer fell the player instead of blasting them.
  static constexpr int kFallTrapLayer = 6;
  // Player states the contacts set (the same numbers in both state machines).
  static constexpr int kKilled = 2;
  static constexpr int kFallen = 4;

  ObjectRef<WorldLabel> nickText;  // the name label above the character
  ObjectRef<net::NetworkView> view;
  std::vector<ObjectRef<GameObject>> triggers;  // score gates passed since the last revival
  ObjectRef<SyncScreept1> syncScreept1;
  bool useOutline = true;  // outline the local player's own character

  // Level 1 "Fly" to 7 "Dash"; left empty, set-up takes the object's component of the class.
  ObjectRef<Component> flappySuperController;  // FlappySuperController, level 1
  ObjectRef<Component> zigZagController;       // ZigZagController, level 2
  ObjectRef<Component> jumpZombieController;   // JumpZombieController, level 3
  ObjectRef<Component> spiderController;       // SpiderController, level 4
  ObjectRef<Component> reboundController;      // ReboundController, level 5
  ObjectRef<Component> betController;          // level 6: BetController (BetControllerFull)
  ObjectRef<Component> islandController;       // IslandController, level 7

  // The level's per-frame control while playing; level 6 has none here (the runner drives
  // itself).
  void MyControl() override;
  // Revival: the passed gates come back, then the level's controller resets.
  void ResetPosition() override;
  void TriggersActivateInDeath();

  // The level number of this scene; 0 without a synchroniser.
  int LevelNumber() const;
  // The controller slot of a level number (1 to 7), or null.
  Component* ControllerOf(int level) const;
  // Name of the per-frame operation of a level's controller; empty for level 6 and unknown
  // levels.
  static std::string_view ControlOperation(int level);
  bool IsMine() const;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  const OperationTable* Operations() const override;

 protected:
  // Class name of the race controller this shell carries.
  virtual std::string_view RaceControllerClass() const = 0;
  // Sets the player state (killed 2, fallen 4) on this shell's state component.
  virtual void SetPlayerState(int state) = 0;
  // The shell-specific contacts: a gate passed, or any tag the shared ones do not know.
  virtual void OnScoreGate(GameObject& gate) = 0;
  virtual void OnOtherContact(GameObject& /*other*/) {}
  // Remembers a passed gate and takes it out of play until the next revival.
  void TakeGate(GameObject& gate);

 private:
  void CallOnLevelController(std::string_view operation);
};

}  // namespace romp::game
