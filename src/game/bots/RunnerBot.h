#pragma once

#include <cstdint>
#include <map>

#include "engine/ObjectRef.h"
#include "engine/Random.h"
#include "engine/math/Vector3.h"
#include "game/bots/MotionTracker.h"
#include "game/bots/RunnerRollout.h"

namespace romp {
class App;
class Collider;
class Input;
}  // namespace romp

namespace romp::game {

class BetController;

// Plays the obstacle run like a desktop player: it looks ahead along the course with the
// physics world's rays (along +z at feet, middle and head height and above, and down ahead),
// turns what it sees into boxes, tries its plans on a quick simulation of the runner (run on,
// jump now or later, jump again in the air, hold still), and presses the game's buttons: the
// right mouse button to jump, the left one held to stop (a touch screen: a tap on the left
// half, a finger resting on the right half). It never moves a body. Waiting for a tap, it taps.
//
// The same seed gives the same choices: the seed only shifts where inside the safe window of
// jump moments it presses.
class RunnerBot {
 public:
  explicit RunnerBot(uint64_t seed = 1);

  // One decision, after the app's frame, on the bot's own runner; the input it feeds acts in
  // the app's next frame. Does nothing on another player's copy.
  void Frame(BetController& runner);
  // Lets go of any button it holds.
  void Release(App& app);

  int jumpsPressed() const { return jumpsPressed_; }
  int tapsPressed() const { return tapsPressed_; }
  bool holding() const { return holding_; }

  // What the bot sees of the course from the runner: the boxes around its lane (moving ones
  // with their expected paths) and the runner's own shape and motion.
  bot::RunnerRollout Look(BetController& runner, float frameSeconds);

 private:
  struct Choice {
    bool jump = false;
    bool hold = false;
  };
  struct Window {
    bool open = false;
    double start = 0, end = 0;
    float share = 0.5f;  // where in the window to press, 0 its start, 1 its end
  };

  Choice Decide(const bot::RunnerRollout& course, const bot::RunnerState& state, int jumpsLeft);
  // The most room a jump pressed at `jump` (after holding `hold`) leaves after its landing,
  // with or without a second jump; < 0 when every such plan goes wrong.
  float JumpMargin(const bot::RunnerRollout& course, const bot::RunnerState& state, float hold,
                   float jump, int jumpsLeft) const;
  Choice BestEffort(const bot::RunnerRollout& course, const bot::RunnerState& state) const;
  bool PressAtWindow(int first, int last);
  void Feed(App& app, bool pcControl, const Choice& choice);

  Random random_;
  // Everything the rays met that is still near, by collider number.
  std::map<uint32_t, ObjectRef<Collider>> seen_;
  bot::MotionTracker motion_;
  Window window_;
  double now_ = 0;
  bool holding_ = false;
  int jumpsPressed_ = 0;
  int tapsPressed_ = 0;
};

}  // namespace romp::game
