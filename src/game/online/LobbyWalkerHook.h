#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
}  // namespace romp

namespace romp::game {

// The local walking character as the lobby drives it: the jump and emotion buttons reach it
// through the lobby, and the lobby says where it comes back after a fall. The hub's walker
// derives from this, and the hub scene hands the lobby the function that spawns one
// (`LobbyManager5::spawnWalker`), so the lobby sits below the hub and needs nothing of it.
class LobbyWalkerHook : public Component {
 public:
  virtual void Jump() {}
  virtual void EmotionCharacter(int /*e*/) {}
  // A fall deeper than `deep` below the ground brings it back at `at`.
  virtual void SetFallBack(float /*deep*/, const Vector3& /*at*/) {}
};

// Creates the local player's walker from a template at a position, through the network; null
// when it cannot (the reason is logged with `who` in front).
using LobbyWalkerSpawner = LobbyWalkerHook* (*)(App& app, const std::string& templateName,
                                                const Vector3& position, std::string_view who);

}  // namespace romp::game
