/*
 * Steps a countdown that runs while enough players are ready and starts over when too few are.
 */
#include "game/frontend/RosterCountdown.h"

namespace romp::game {

RosterCountdown::Step RosterCountdown::Advance(int players, int readys, bool isHost,
                                               float deltaTime) {
  Step step;
  // Doubling avoids a rounded half: of 3 players, 1 ready resets (2 < 3) and 2 ready count (4 >=
  // 3).
  if (2 * readys < players) {
    step.reset = true;
    timeToStart = kSeconds;
    fTimeToStart = kSeconds;
    return step;
  }
  if (!isHost) return step;
  fTimeToStart -= deltaTime;
  const int whole = static_cast<int>(fTimeToStart);  // toward zero, as the label counts
  if (whole < timeToStart) {
    step.announce = true;
    // The value being left is announced: falling from 20 to 19.98 sends 20. Start therefore comes
    // when the count reaches -1 and 0 is left.
    step.seconds = timeToStart;
    step.start = timeToStart == 0;
  }
  timeToStart = whole;
  return step;
}

}  // namespace romp::game
