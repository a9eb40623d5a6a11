#include "game/obstacles/PingPongMover.h"

#include "engine/App.h"

namespace romp::game {

// Direction is tested too, so a position still past the end after turning does not flip it back.
void PingPongMover::TurnAt(float current, float low, float high) {
  if (pravo && current > high) {
    pravo = false;
  } else if (!pravo && current < low) {
    pravo = true;
  }
}

void PingPongMover::Advance() {
  const float step = speed * app().time().deltaTime();
  pos += pravo ? step : -step;
}

}  // namespace romp::game
