#pragma once

#include "engine/Component.h"

namespace romp {
class App;
}

namespace romp::game {

// A bird over the waiting room: it glides along its forward direction, rising and falling a
// little with each wing beat. Birds are scenery, local to each client.
class BirdFlight : public Component {
 public:
  float speed = 3;     // units per second
  float bob = 0.25f;   // height of the beat
  float beatRate = 3;  // beats per second (radians scale inside)

  void Update() override;

 private:
  float time_ = 0;
};

// The bird's template, registered once per app.
inline constexpr const char* kWaitingRoomBirdTemplate = "WaitingRoomBird";
void RegisterWaitingRoomBird(App& app);

}  // namespace romp::game
