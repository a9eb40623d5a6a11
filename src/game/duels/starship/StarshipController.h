#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class AudioSource;
class GameObject;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class DuelsInterface;
class SoundController2;
class StarshipAnimationController;
class SyncScreept2;

// The local player's starship: after a two-second wait it flies forward at `speed` and is
// steered by dragging (a finger, or the mouse with its button held; the arrow keys or W/A/S/D
// on a desktop), kept inside the corridor. Meteors cost 10 (at most one hit per 0.2 s), coins
// give 4, the portal finishes. Works only on its owner's client.
class StarshipController : public Component {
 public:
  static constexpr float kMaxX = 5, kMaxY = 2.5f;
  static constexpr float kCamBehind = 6.254f;
  static constexpr float kKeySpeed = 6;  // units per second with a key held
  static constexpr int kTrapCost = -10, kCoinValue = 4;

  bool start = false;
  float speed = 40;
  ObjectRef<GameObject> cam;
  float oldMousePosX = 0, oldMousePosY = 0;
  float speedFingerPC = 1;
  float positionX = 0, positionY = 0;
  std::string spark;  // the hit effect's template (optional)
  ObjectRef<SoundController2> soundController;
  ObjectRef<net::NetworkView> view;
  float oo = 2;
  std::vector<ObjectRef<StarshipAnimationController>> starshipAnimationController;
  bool camCanMove = true;
  ObjectRef<SyncScreept2> syncScreept2;
  ObjectRef<DuelsInterface> duelsInterface;
  ObjectRef<AudioSource> audioSource;
  float waitNextTrap = 0.1f;

  void PC_Controller();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void KeyController(float dt);
  void Begin();
  void HitTrap(GameObject& meteor);
  void ReachPortal();
  bool started_ = false;  // the first time `oo` went below 0 has passed
};

}  // namespace romp::game
