#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/core/NetworkListener.h"

namespace romp::game {

// A decorative clock that every client aligns once to the host's seconds (event 12), for
// scenery that must move in step without a physics stream.
class SynchronizationTime : public NetworkListener<> {
 public:
  // The class-wide flag of the whole run, one per app.
  struct ClassValues {
    bool startSynchro = true;
  };

  float timeSvyaz = 0;
  int oldTime = 0;
  // The number the events name this object by: the view's creation number for a networked
  // object, else this scene-configured number (the same on every client).
  int instantiationNumber = 0;

  float timeSynchSvyaz() const { return timeSvyaz; }
  uint32_t Number() const;

  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;
};

}  // namespace romp::game
