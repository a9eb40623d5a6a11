#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class Collider;
class GameObject;
struct Collision;
}  // namespace romp

namespace romp::game {

class ControllerPersFreeWalk;
class DuelScoreHook;
class GuideClickToSave;
class InitializationObjects;
class LobbyManager5;
class SoundController2;

// Gives meaning to what the walking character touches: coins, traps and pits, checkpoint
// flags, trampolines, rising water, moving blocks, the course finish, one-time chests, the hub's
// portals and its island area (pits, flags and the 777-coin chest).
// The character hands every contact of the owner's copy to the four entry points below; while
// this component is disabled they do nothing.
//
// In the duel arenas it also reports finishes ("Finish" tag, "LavaPortal", "FallFloorFinish"),
// the lava floor, the score tiles ("score10") and the falling floor's tiles ("end").
class TriggerControllerInPers : public Component {
 public:
  static constexpr float kRespawnDelaySeconds = 1;

  ObjectRef<ControllerPersFreeWalk> controllerPers;  // the character on this object
  ObjectRef<InitializationObjects> initializationObjects;
  ObjectRef<LobbyManager5> lobbyManager5;  // hub only
  Vector3 startPos;                        // where the character stood at set-up
  ObjectRef<GuideClickToSave> guideClick;

  void CollisionEnter1(const Collision& collision);
  void TriggerEnter1(Collider& other);
  void TriggerStay1(Collider& other);
  void TriggerExit1(Collider& other);
  void MenuPortals(const std::string& name);
  // Back to where the character was set up (the island area's exit, portal "99").
  void ResetPos();

  // The index a checkpoint flag counts as: the first child of its parent with the same name,
  // so copies of one flag count once. A flag without a parent is 0.
  static int FlagIndex(const GameObject& flag);
  // A falling-floor tile's number is its name: decimal digits only ("07" is 7), at most four.
  static bool ReadTileNumber(const std::string& name, int& out);
  // Players of the app's room other than the local one whose "Finish" is true.
  static int OthersFinished(App& app);
  // The lava duel's end for this player: input off, the camera over the arena.
  void FreezeView();

  void Awake() override;

 private:
  void OnTag(GameObject& other);
  void OnName(GameObject& other);
  void OnIslandName(GameObject& other);
  void OpenIslandChest(GameObject& chest);
  void GoToIslands();
  Vector3 IslandLanding(const Vector3& landing);
  void Checkpoint(GameObject& flag, bool progress);
  void TakeCoin(GameObject& coin);
  void DuelFinish(GameObject& finish);
  void BreakTile(GameObject& tile);
  DuelScoreHook* Duel();
  Routine RespawnAfterDelay();
  void LeaveForPortal(int portal, bool fullGame);
  InitializationObjects* Registry();
  SoundController2* Bank();
};

}  // namespace romp::game
