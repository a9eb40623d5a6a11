#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace romp {

// A line through a few points (a rope, an aim line), drawn with a width that faces the camera.
class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  Vector3 GetPosition(int i) const { return positions_.at(static_cast<size_t>(i)); }
  // Out-of-range indices are a programmer error.
  void SetPosition(int i, const Vector3& p) { positions_.at(static_cast<size_t>(i)) = p; }
  // Points in world space by default, else in the object's local space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  // The points in world space.
  std::vector<Vector3> WorldPositions() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vector3> positions_{Vector3{0, 0, 0}, Vector3{0, 0, 1}};
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace romp
