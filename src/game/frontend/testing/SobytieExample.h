#pragma once

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class MeshRenderer;
}

namespace romp::game {

// A networked sprite whose owner recolours it at random with each press; the colour goes to
// every other client by event 0, and every copy there takes it.
class SobytieExample : public NetworkListener<> {
 public:
  static constexpr uint8_t COLOR_CHANGE_EVENT = 0;

  ObjectRef<MeshRenderer> _spriteRenderer;
  int droppedEvents = 0;  // colour events that were not three numbers in [0, 1]

  void Awake() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;
};

}  // namespace romp::game
