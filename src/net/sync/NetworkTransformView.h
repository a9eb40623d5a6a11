#pragma once

#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "net/sync/NetworkStream.h"

namespace romp::net {

// The built-in transform stream: the owner sends its world position and rotation at the
// session's rate; every other client moves its copy smoothly towards the latest values.
class NetworkTransformView : public Component, public NetworkObserved {
 public:
  bool syncPosition = true;
  bool syncRotation = true;
  // A copy further than this from the sent position jumps there instead of gliding.
  float teleportDistance = 10;

  void Awake() override;
  void Update() override;
  void OnSerializeView(NetworkStream& stream) override;

  bool hasReceived() const { return received_; }
  romp::Vector3 targetPosition() const { return targetPosition_; }

 private:
  romp::Vector3 targetPosition_;
  romp::Quaternion targetRotation_;
  float positionSpeed_ = 0;  // units per second to cover the last gap in one update interval
  float rotationSpeed_ = 0;  // degrees per second, likewise
  bool received_ = false;
};

}  // namespace romp::net
