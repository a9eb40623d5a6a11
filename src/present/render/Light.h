#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace romp {

enum class LightShadows { None, Hard, Soft };

// A directional light shining along its object's forward axis (the sun of a scene).
class Light : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1, 0.96f, 0.84f, 1};
  float intensity_ = 1;
  LightShadows shadows_ = LightShadows::Soft;
};

}  // namespace romp
