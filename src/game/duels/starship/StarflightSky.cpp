/*
 * Copies the app's whole render settings when enabled, before overwriting sky, ambient light and
 * fog, and writes that copy back when disabled.
 */
#include "game/duels/starship/StarflightSky.h"

#include "engine/App.h"

namespace romp::game {

void StarflightSky::OnEnable() {
  RenderSettings& look = app().Get<RenderSettings>();
  saved_ = look;
  look.skyColor = {0.02f, 0.02f, 0.08f, 1};
  look.skyHorizonColor = {0.1f, 0.06f, 0.22f, 1};
  look.ambientMode = AmbientMode::Flat;
  look.ambientLight = {0.55f, 0.55f, 0.65f, 1};
  look.fog = false;
}

void StarflightSky::OnDisable() { app().Get<RenderSettings>() = saved_; }

}  // namespace romp::game
