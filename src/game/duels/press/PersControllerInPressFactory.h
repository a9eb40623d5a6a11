#pragma once

#include <string>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class DuelsInterface;
class SyncScreept2;

// The runner of the press duel, on every player's networked character; it steers only its
// owner's. Holding the left half of the screen (or A / the left arrow) runs left, the right
// half (D / the right arrow) runs right. A press's "end" trigger catches it: points, an
// explosion, and the character goes. The last one standing and the survivors at the last
// second score most.
class PersControllerInPressFactory : public NetworkListener<> {
 public:
  static constexpr float kTurnDegrees = 80;
  static constexpr float kTurnRate = 15;

  ObjectRef<Rigidbody> rig;
  float sped = 3.5f;
  int rotPers = 0;
  float currentRot = 0;
  float s = 0;  // "speedx": 1 running, -1 standing
  ObjectRef<GameObject> persInside;
  ObjectRef<Animator> anim;
  ObjectRef<MeshRenderer> outline;  // the body, outlined on the owner's screen
  bool mine = true;
  std::string spawnBoom;
  ObjectRef<DuelsInterface> duelsInterface;
  bool addScore = true;
  ObjectRef<SyncScreept2> syncScreept;
  ObjectRef<net::NetworkView> view;

  // Which way the player asks to run: -1 left, 1 right, 0 standing.
  int Steering() const;
  void AddPlayerScore();
  // Run for the copy being destroyed: the local player's own character may be the last one.
  void CheckLastPlayers();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroy() override;

 private:
  void Caught();
  bool Playing() const;
  bool caught_ = false;
};

}  // namespace romp::game
