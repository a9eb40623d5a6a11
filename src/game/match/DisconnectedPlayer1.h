#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Shows the disconnect panel when the connection to the room service is lost, in the scenes
// that have no level synchroniser to do it.
class DisconnectedPlayer1 : public NetworkListener<> {
 public:
  ObjectRef<GameObject> panelDisconnect;

  void OnDisconnected(net::DisconnectCause cause) override;
};

}  // namespace romp::game
