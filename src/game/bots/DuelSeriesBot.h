#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/bots/DuelBot.h"

namespace romp {
class App;
}

namespace romp::game {

// A player's way through the duels scene: it waits in the waiting room; as the room's host it
// presses Start once its crew is in (or its patience is out); it plays each running duel with
// that duel's bot while the duel is in play; in the finish room it reads what it was paid and
// presses the exit. It acts only through the input and the buttons' operations.
class DuelSeriesBot {
 public:
  // How long a host waits for the rest of its crew before it starts anyway.
  static constexpr double kPatienceSeconds = 20;
  // Once everyone is there, the host lets the last one walk in and look about first.
  static constexpr double kLookAboutSeconds = 6;
  // The finish room pays at once and opens its panel after a second; read after this.
  static constexpr double kFinishSettle = 1.6;

  struct Outcome {
    int score = -1;  // its "Score" at the finish room
    int rank = 0;
    std::vector<std::string> duelsPlayed;  // digits of the duels it played a part of
  };

  DuelSeriesBot(uint64_t seed, int crewSize) : seed_(seed), crewSize_(crewSize) {}
  void SetCrewSize(int n) { crewSize_ = n; }

  // One look after the app's frame; `now` is the bot's own clock.
  void Frame(App& app, double now);
  // The finish room is open.
  bool AtFinishRoom(App& app) const;
  // Reads the finish room once it has paid, and presses the exit. True once done.
  bool ReadRewardAndLeave(App& app, double now, Outcome& out);
  void Release(App& app);
  bool pressedStart() const { return pressedStart_; }

 private:
  void InWaitingRoom(App& app, double now);
  void PlayDuel(App& app);

  uint64_t seed_;
  int crewSize_;
  double enteredAt_ = -1;
  double crewInSince_ = -1;  // when the last of its crew came in
  double pressedAt_ = -1;
  bool pressedStart_ = false;
  double finishSeenAt_ = -1;
  int duelOf_ = -1;  // the place in the series its duel bot is for
  int blockOf_ = -1;
  std::unique_ptr<DuelBot> duelBot_;
  std::vector<std::string> played_;
};

}  // namespace romp::game
