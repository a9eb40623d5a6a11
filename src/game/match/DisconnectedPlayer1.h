#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "net/client/ClientListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Shows the disconnect panel when the connection to the room service is lost, in the scenes
// that have no level synchroniser to do it.
class DisconnectedPlayer1 : public Component, public net::ClientListener {
 public:
  ObjectRef<GameObject> panelDisconnect;

  void OnEnable() override;
  void OnDisable() override;
  void OnDisconnected(net::DisconnectCause cause) override;
};

}  // namespace romp::game
