#pragma once

#include "engine/math/Color.h"

namespace romp {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look of one app: ambient light, fog and the sky. Scene builders and the
// ambience code set it; a scene load leaves it as it was.
struct RenderSettings {
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.6f, 0.7f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  // Drawn behind everything by cameras that clear to the sky: a gradient from the horizon up.
  Color skyColor{0.36f, 0.62f, 0.93f, 1};
  Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1};
};

}  // namespace romp
