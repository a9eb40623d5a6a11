#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
}

namespace romp::game {

// Starts a scenery animation at a random moment on the host and on every other client with it
// (event 11), and nudges the others again once per animation loop.
class LvLJumpAnimationStart : public NetworkListener<> {
 public:
  float timeToStartAnimation = 0;
  ObjectRef<Animator> _animator;  // the object's own when left empty
  int oldnormalizedTime = 0;
  bool startAnimOnMaster = false;
  float startTime = 6.1f;
  // As SynchronizationTime: the view's creation number, else this scene-configured number.
  int instantiationNumber = 0;

  uint32_t Number() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  void Send();
};

}  // namespace romp::game
