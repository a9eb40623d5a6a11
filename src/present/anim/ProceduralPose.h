#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

class Animator;

// Moves a model from its animator's parameters so they can be seen without authored clips:
// an idle bob, a lean and a faster bob when running ("speedx", −1 idle to 1 full run), a
// stretch when jumping ("Jump"), a gesture per emotion ("emotions": 1 wave, 2 spin, 3 hop,
// 4 dance, others a shake), a wobble for "move" and a squash for "open" (buy boxes); "stop"
// holds the rest pose. The pose is applied to `target` (default: this object) around the
// pose it had at Start.
class ProceduralPose : public Component {
 public:
  Transform* target() const;
  void SetTarget(Transform* t) { target_ = &t->gameObject(); }
  float amount = 1;  // scales every motion

  void Start() override;
  void LateUpdate() override;

 private:
  ObjectRef<GameObject> target_;
  Vector3 restPosition_;
  Quaternion restRotation_;
  Vector3 restScale_{1, 1, 1};
  float clock_ = 0;
  float jumpBlend_ = 0;
  bool captured_ = false;
};

}  // namespace romp
