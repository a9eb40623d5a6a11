#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"
#include "net/sync/NetworkStream.h"

namespace romp::net {
class NetworkView;
}

namespace romp::game {

// Smooths the streamed position of other players' characters: the owner sends its position
// with every stream update; every other client glides towards the last received position at
// the speed the updates imply, and snaps to it when it lags too far behind.
class PlayerSynchronizationPosition : public Component, public net::NetworkObserved {
 public:
  Vector3 smoothPosition;
  Vector3 lastPosition;
  net::NetworkView* svyazView = nullptr;
  float calculatedSpeed = 0;
  float svyazFps = 10;
  float teleportDistance = 3;
  float timeToserialize = 0;
  float slower = 0.9f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSerializeView(net::NetworkStream& stream) override;

 private:
  bool IsRemote() const;
  bool received_ = false;
};

}  // namespace romp::game
