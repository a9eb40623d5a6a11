#include "game/obstacles/ClockObstacle.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/SharedClock.h"

namespace romp::game {

namespace {
// The upper bound only keeps the float in a range where a frame still moves it.
constexpr float kLongestPhase = 100000000;
constexpr float kSearchEvery = 1;
}  // namespace

float ClockObstacle::Phase(float sharedTime, float shift) {
  return Mathf::Clamp(sharedTime - shift, 0.0f, kLongestPhase);
}

SharedClock* ClockObstacle::FindClock() {
  if (SharedClock* clock = clock_.Get()) return clock;
  searchIn_ -= app().time().deltaTime();
  if (searchIn_ > 0) return nullptr;
  searchIn_ = kSearchEvery;
  for (SharedClock* clock : app().scenes().FindObjectsOfType<SharedClock>()) {
    if (clock->IsDuelClock() != sync1) {
      clock_ = clock;
      return clock;
    }
  }
  return nullptr;
}

void ClockObstacle::UpdatePosTime() {
  SharedClock* clock = FindClock();
  posTime = clock ? Phase(clock->SharedTime(), doNachala) : 0;
}

}  // namespace romp::game
