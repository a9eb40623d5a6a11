#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// A fixed camera rig: each frame the camera ("Camera" unless set) stands at `posCam` and looks
// at `camRot`. On the menu stage it is the overview while no local character walks; the
// character's own follow camera takes over once there is one.
// Transform fields hold the object whose transform they mean.
class CameraMenuController : public Component {
 public:
  ObjectRef<GameObject> posCam;
  ObjectRef<GameObject> camRot;
  ObjectRef<GameObject> cam;

  void Start() override;
  void LateUpdate() override;

 private:
  bool LocalWalkerPresent() const;
};

}  // namespace romp::game
