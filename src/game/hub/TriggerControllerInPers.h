#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace romp {
class Collider;
class GameObject;
struct Collision;
}  // namespace romp

namespace romp::game {

class ControllerPersFreeWalk;
class GuideClickToSave;
class InitializationObjects;
class LobbyManager5;
class SoundController2;

// Gives meaning to what the walking character touches: coins, traps and pits, checkpoint
// flags, trampolines, rising water, moving blocks, the course finish and the hub's portals.
// The character hands every contact of the owner's copy to the four entry points below; while
// this component is disabled they do nothing.
//
// The duels' rows (their finish, the lava floor, the islands, the chests, the score and
// falling-floor tiles) arrive with the duels.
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

  // The index a checkpoint flag counts as: the first child of its parent with the same name,
  // so copies of one flag count once. A flag without a parent is 0.
  static int FlagIndex(const GameObject& flag);

  void Awake() override;

 private:
  void OnTag(GameObject& other);
  void OnName(GameObject& other);
  void Checkpoint(GameObject& flag, bool progress);
  void TakeCoin(GameObject& coin);
  Routine RespawnAfterDelay();
  void LeaveForPortal(int portal, bool fullGame);
  InitializationObjects* Registry();
  SoundController2* Bank();
};

}  // namespace romp::game
