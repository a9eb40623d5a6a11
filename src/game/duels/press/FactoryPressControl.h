#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"
#include "game/duels/press/PressPatterns.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

class SyncScreept2;

// The press duel's presses, one per press root. The host drops them in random patterns (event
// 135 tells the others which presses strike and how fast they run); patterns come faster and
// the presses run faster as the duel goes on.
class FactoryPressControl : public NetworkListener<> {
 public:
  static constexpr Vector3 kCameraPosition{0.108f, 2.55f, -11.09f};

  std::vector<ObjectRef<Animator>> pillars;  // trigger "go" strikes once; at most 10
  ObjectRef<GameObject> menuPress;           // the how-to panel, shown as the duel opens
  float timeWeiting = 0;
  float timeToStart = 3;
  int rLast1 = 0;
  float speedAnim = 1;
  ObjectRef<GameObject> cam;
  ObjectRef<SyncScreept2> syncScreept2;

  // Events 135 dropped: not from the host, or naming presses there are not.
  int droppedStrikes = 0;

  // Draws the next pattern and runs it (the host).
  void Patterns();
  void SendMessege(std::string pillar, float t1me);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  Routine RunPattern(PressPatterns::Pattern plan);
  void Strike(const std::string& presses);
  void SetSpeeds();
  bool IsHost() const;
  bool Playing() const;
  bool menuPending_ = false;
  bool menuShown_ = false;
};

}  // namespace romp::game
