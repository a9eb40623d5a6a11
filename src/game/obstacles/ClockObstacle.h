#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class SharedClock;

// Base of the obstacles whose pose is computed from the room's shared clock rather than
// stepped: every client whose clocks agree shows the same pose, whatever its frame rate.
// `doNachala` shifts one obstacle's phase against its neighbours; `sync1` picks the party
// clock (true) or the duels' clock.
class ClockObstacle : public Component {
 public:
  float doNachala = 0;
  bool sync1 = true;
  float posTime = 0;  // seconds into this obstacle's cycle (0 before its start)

  // The cycle time of an obstacle shifted by `shift` on a clock at `sharedTime`: 0 before the
  // shift, never negative.
  static float Phase(float sharedTime, float shift);

 protected:
  // Refreshes `posTime` from the clock; with no clock in the scene it stays at 0 (at rest).
  void UpdatePosTime();

 private:
  SharedClock* FindClock();

  ObjectRef<SharedClock> clock_;
  float searchIn_ = 0;  // a scene without the clock is searched again only now and then
};

}  // namespace romp::game
