#pragma once

#include "engine/math/Vector3.h"
#include "game/bots/BotApp.h"

namespace romp {
class App;
}

namespace romp::game {

class ControllerPersFreeWalk;

// How the walking duels' bots move their hub character: the desktop keys only (W A S D toward
// a point as the camera pivot faces, Space to jump), as a player at a keyboard would.
class WalkerPilot {
 public:
  // The local player's own walking character, set to read the keyboard; null when none.
  ControllerPersFreeWalk* Own(App& app);
  // Holds the keys toward `target` (its height ignored) until within `radius`; true there.
  bool Toward(App& app, ControllerPersFreeWalk& walker, const Vector3& target, float radius);
  // One press of Space.
  void Jump(App& app);
  void Release(App& app);

  static float Flat(const Vector3& a, const Vector3& b);

 private:
  bot::HeldKeys held_;
};

}  // namespace romp::game
