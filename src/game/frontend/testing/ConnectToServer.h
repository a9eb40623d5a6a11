#pragma once

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Button;
}

namespace romp::game {

// The lobby test's connection: connects as the scene starts and, once connected, switches on
// the start button (and joins the lobby, so the room list comes in).
class ConnectToServer : public NetworkListener<> {
 public:
  ObjectRef<Button> btnStart;

  void Start() override;
  void OnConnected() override;
};

}  // namespace romp::game
