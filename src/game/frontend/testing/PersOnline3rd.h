#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::net {
class NetworkView;
}

namespace romp::game {

// A networked stand-in character its owner walks on the ground with the movement keys:
// forward and back along −x/+x, left and right along z, 5 units a second.
class PersOnline3rd : public Component {
 public:
  ObjectRef<net::NetworkView> view;
  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
