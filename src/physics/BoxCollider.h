/*
 * Declares a box collider whose size holds full edge lengths before scaling, one unit each until
 * set.
 */
#pragma once

#include "physics/Collider.h"

namespace romp {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);

  ColliderShape Shape(const Vector3& lossyScale) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

}  // namespace romp
