#pragma once

#include "physics/Collider.h"

namespace romp {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);

  // The radius scales with the largest axis of the object's scale.
  ColliderShape Shape(const Vector3& lossyScale) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace romp
