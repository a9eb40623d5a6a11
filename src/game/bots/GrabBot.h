#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "engine/math/Vector3.h"
#include "game/bots/LevelBot.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// Plays the "Grab" course like a desktop player, with the left mouse button: it looks ahead
// with rays from the character (along +z at every height between the kill floor and the
// ceiling for traps and score gates, straight up for the ceiling), picks the height it wants
// to swing at (clear of traps, through the next gate, high before a gap in the ceiling), and
// presses when a ceiling is above the spot the web aims at and the character would sink below
// that height; it holds while the web swings it up and forward and lets go past the anchor,
// once high enough, or before rising into a trap. Too fast, it holds on past the anchor,
// which slows the swing. It never moves a body.
//
// The seed only shifts the height it prefers a little.
class GrabBot : public LevelBot {
 public:
  // Heights (of the character's feet) it keeps to: above the kill floor, below the ceiling.
  static constexpr float kLowest = -2.5f;
  static constexpr float kHighest = 4.4f;
  static constexpr float kCruise = 1.6f;
  // How far ahead it looks for traps and gates: this many seconds at its speed, within limits.
  static constexpr float kLookSeconds = 1.4f;
  static constexpr float kLookAhead = 6;
  static constexpr float kLookFurthest = 15;
  // Forward speeds it keeps under: on a roof, and before a gap in it.
  static constexpr float kCruiseSpeed = 7;
  static constexpr float kGapSpeed = 9.5f;

  // What it sees from the character.
  struct View {
    bool ceilingAtAim = false;  // a ceiling above the spot a web aims at
    bool gapAhead = false;      // no ceiling somewhere within the next stretch
    float target = kCruise;     // the feet height to swing at
    float room = 1;             // room from traps above and below that height
    bool standing = false;      // on the start pad or a ledge
  };

  explicit GrabBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& character) override;
  void Release(App& app) override;

  static View Look(App& app, const GameObject& character, float cruise);
  // Whether to press now (not holding) or keep holding (holding), given what it sees.
  static bool ShouldPress(const View& view, Vector3 position, Vector3 velocity);
  static bool ShouldHold(const View& view, Vector3 position, Vector3 velocity, Vector3 anchor);

  bool holding() const { return holding_; }
  int presses() const { return presses_; }

 private:
  void Hold(App& app, bool on);

  Random random_;
  float cruise_ = kCruise;
  bool holding_ = false;
  int presses_ = 0;
};

}  // namespace romp::game
