#pragma once

namespace romp::game {

// The roster's countdown to the start of the game, as a step over its two counters so the
// rules can be read (and tested) apart from the scene. Every client steps it each frame; only
// the host counts down, announces each new whole second and starts the game.
struct RosterCountdown {
  static constexpr int kSeconds = 20;

  int timeToStart = kSeconds;     // whole seconds shown
  float fTimeToStart = kSeconds;  // the host's running count

  struct Step {
    bool reset = false;     // below half ready: label cleared, counters back to 20
    bool announce = false;  // a new whole second: send it and show it
    int seconds = 0;        // what is announced
    bool start = false;     // the count has passed zero: start the game
  };

  // At least half of the players must be ready (the host's row never counts as ready, so a
  // lone host never starts by itself). The count is truncated toward zero, so the label stays
  // at 1 for two seconds and the start comes about 21 s after the condition was met.
  Step Advance(int players, int readys, bool isHost, float deltaTime);
};

}  // namespace romp::game
