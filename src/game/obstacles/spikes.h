#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class AudioSource;
}

namespace romp::game {

// A spike trap: a touch (`Up`, from the runner's contact with the trap's "spikes" collider)
// drives the spike block (child 1) up to the trap's origin for `timer` seconds, then lets it
// sink back at half speed. Touches while it is out or on its way back change nothing.
class spikes : public Component {
 public:
  float speed = 2;
  float timer = 3;
  bool upBool = false;
  ObjectRef<AudioSource> shipAudio;

  static constexpr float kTimer = 3;

  Vector3 defaultPose() const { return defaultPose_; }

  void Up();
  // Puts the block back at rest, ready for the next touch.
  void DefaultPose();

  void Awake() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  Transform* Block() const;

  Vector3 defaultPose_;
};

}  // namespace romp::game
