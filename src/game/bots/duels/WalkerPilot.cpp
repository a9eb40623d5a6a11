/*
 * Turns a point in the world into held movement keys for the local player's character. Callers get
 * the walker from Own, then call Toward each frame, since the keys depend on the current position
 * and pivot. Keys stay down between calls until Toward arrives or Release is called.
 */
#include "game/bots/duels/WalkerPilot.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

float WalkerPilot::Flat(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

ControllerPersFreeWalk* WalkerPilot::Own(App& app) {
  ControllerPersFreeWalk* walker = bot::OwnHubCharacter(app);
  if (walker) walker->PC = true;  // a bot plays at the keyboard
  return walker;
}

bool WalkerPilot::Toward(App& app, ControllerPersFreeWalk& walker, const Vector3& target,
                         float radius) {
  const Vector3 at = walker.transform().position();
  if (Flat(at, target) <= radius) {
    held_.ReleaseAll(app.input());
    return true;
  }
  // Keys are worked out against this facing; without a pivot the character's own is used.
  const Transform& pivot = walker.centerPers ? walker.centerPers->transform() : walker.transform();
  held_.Hold(app.input(), bot::KeysToward(target - at, pivot.forward(), pivot.right()));
  return false;
}

void WalkerPilot::Jump(App& app) {
  // Space bypasses held_, so it has to be let go here.
  app.input().FeedKey(KeyCode::Space, true);
  app.input().FeedKey(KeyCode::Space, false);
}

void WalkerPilot::Release(App& app) { held_.ReleaseAll(app.input()); }

}  // namespace romp::game
