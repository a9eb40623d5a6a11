#pragma once

#include "engine/math/Color.h"

namespace romp {

enum class FogMode { Linear, Exponential, ExponentialSquared };
// Flat: one ambient colour from every side. Trilight: a sky colour from above, an equator
// colour from the sides and a ground colour from below, blended by the surface's facing.
enum class AmbientMode { Flat, Trilight };

// The scene-wide look of one app: ambient light, fog and the sky. Scene builders and the
// ambience code set it; a scene load leaves it as it was.
struct RenderSettings {
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};  // the flat colour
  Color ambientSkyColor{0.42f, 0.45f, 0.52f, 1};
  Color ambientEquatorColor{0.42f, 0.45f, 0.52f, 1};
  Color ambientGroundColor{0.42f, 0.45f, 0.52f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.6f, 0.7f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  // Drawn behind everything by cameras that clear to the sky: a gradient from the horizon up.
  Color skyColor{0.36f, 0.62f, 0.93f, 1};
  Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1};

  // The ambient light a surface gets whose normal has this upward part (-1 down .. 1 up);
  // the lit shader does the same per pixel.
  Color AmbientFor(float normalY) const {
    if (ambientMode == AmbientMode::Flat) return ambientLight;
    return normalY >= 0 ? Color::Lerp(ambientEquatorColor, ambientSkyColor, normalY)
                        : Color::Lerp(ambientEquatorColor, ambientGroundColor, -normalY);
  }
};

}  // namespace romp
