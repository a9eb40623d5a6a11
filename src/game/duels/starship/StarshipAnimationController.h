#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkListener.h"
#include "present/render/Material.h"

namespace romp {
class GameObject;
class MeshRenderer;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

// Every copy of a starship: tilts its model with its sideways and vertical speed, wears its
// owner's colour by place in the player list, and keeps the copies in step. The owner's copy
// sends its x and y (event 121) at the session's stream rate; the others fly on at `speed`
// and move towards the last x and y they heard, so a ship whose owner falls silent keeps
// flying straight.
class StarshipAnimationController : public NetworkListener<> {
 public:
  static constexpr float kTiltLimit = 30;
  static constexpr float kSpeedScale = 300;  // per physics step, as the tilt reads it
  static constexpr float kFollowSpeed = 18;  // units per second towards the heard x and y

  Vector3 oldpos;
  ObjectRef<GameObject> childRot;
  float y = 0, z = 0;
  float smoothY = 0, smoothZ = 0;
  float smoothValue = 50;
  std::vector<Material> mat;
  ObjectRef<net::NetworkView> view;
  bool isMine1 = false;
  Vector2 vec{0, 0};
  float speed = 40;
  bool start = false;
  ObjectRef<MeshRenderer> meshRenderer;

  // Event 121s dropped: the wrong shape, or about this ship from a player who does not own it.
  int droppedPositions = 0;
  int sentPositions = 0;

  void SendCurrentPos();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;

 private:
  void Paint();
  void Tilt(float dt);
  double nextSendAt_ = 0;
};

}  // namespace romp::game
