#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// For a duel character: over the other players' characters it shows the owner's nickname,
// turned toward the camera; on the local player's own character it switches itself off.
// `nickname` is the label's object (a WorldLabel), its parent the holder that is shown.
class NicknameControllerInDuels : public Component {
 public:
  ObjectRef<GameObject> nickname;
  ObjectRef<GameObject> cam;  // found by name ("Main Camera") when not set

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace romp::game
