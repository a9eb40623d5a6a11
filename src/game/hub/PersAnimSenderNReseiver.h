#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class Animator;
}
namespace romp::net {
class NetworkView;
}

namespace romp::game {

// Sends the character's emotions to the other clients (event 124: [emotion, view id]) and
// shows on this copy the emotions that arrive for its own view id.
class PersAnimSenderNReseiver : public NetworkListener<> {
 public:
  ObjectRef<net::NetworkView> view;  // the object's own when left empty
  ObjectRef<Animator> anim;

  // Sends emotion n (0: none) to every other client of the room, reliably.
  void SetState(int n);

  void Awake() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
