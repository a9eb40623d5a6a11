#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
class WorldLabel;
namespace net {
class NetworkView;
}
}  // namespace romp

namespace romp::game {

// Another player's character on the menu stage, shown from the streamed positions: walk
// animation and facing from how far it moved, its nickname over its head, and a low-detail
// figure instead of the model while it is far from the camera. Off on the owner's client.
// Transform fields hold the object whose transform they mean.
class PersMenuAnim : public Component {
 public:
  static constexpr float kNearDistance = 30;
  static constexpr float kNearCheckSeconds = 0.5f;
  static constexpr float kNicknameCheckSeconds = 10;

  ObjectRef<Animator> anim;
  ObjectRef<GameObject> nickname;  // holds the WorldLabel
  Vector3 lastPosition;
  float speed = 0, speed2 = 0;
  ObjectRef<GameObject> persAnim;
  ObjectRef<GameObject> persObj;
  ObjectRef<GameObject> cam;
  ObjectRef<net::NetworkView> view;
  float timer1 = 10;
  std::string oldNick;
  bool dynamicNick = false;
  bool resetEmocions = true;
  float timerDistance = 0;
  bool activePers = true;
  ObjectRef<GameObject> farPers;

  void Awake() override;
  void Update() override;

 private:
  WorldLabel* Label() const;
  void ShowNickname();
  void ShowNear(bool near);
};

}  // namespace romp::game
