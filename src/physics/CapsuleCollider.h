#pragma once

#include "physics/Collider.h"

namespace romp {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  // End to end, caps included; a height below twice the radius makes a sphere.
  float height() const { return height_; }
  void SetHeight(float h);
  // Axis of the capsule in the object's frame: 0 x, 1 y, 2 z.
  int direction() const { return direction_; }
  void SetDirection(int axis);

  ColliderShape Shape(const Vector3& lossyScale) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace romp
