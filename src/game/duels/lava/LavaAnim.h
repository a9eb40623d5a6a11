#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class AudioSource;
class GameObject;
class MeshRenderer;
}  // namespace romp

namespace romp::game {

class SoundController2;

// The lava of the lava duel, on every client from the moment the duel starts: the flows
// scroll, the volcano erupts at 3 s, the surface ("LavaFloor") rises from 10 s at `lavaSpeed`
// up to y 1.5 and wobbles, the ash stays above the camera.
class LavaAnim : public Component {
 public:
  static constexpr float kEruptionAt = 3;
  static constexpr float kRiseAt = 10;
  static constexpr float kFlowsStopAt = 15;
  static constexpr float kLowest = -100;
  static constexpr float kHighest = 1.5f;
  static constexpr float kWobbleLimit = 0.02f;
  static constexpr float kWobbleSpeed = 0.06f;
  static constexpr float kAshAboveCamera = 15;

  std::vector<ObjectRef<MeshRenderer>> mat;  // the flows
  ObjectRef<GameObject> snow;                // the ash
  ObjectRef<GameObject> cam;
  float matpos = 0;
  float lavaTime = 0;
  ObjectRef<Animator> lavaAnimat;  // bool "start": the eruption
  ObjectRef<GameObject> lava2;     // the rising surface
  ObjectRef<MeshRenderer> lava2Mesh;
  ObjectRef<AudioSource> lavaLoopAudio;
  bool s1 = true;
  bool s2 = true;
  float lavaSpeed = 0.5f;
  float lava2A = 0;
  bool lava2Bool = false;
  bool soundLavaEnabled = false;
  ObjectRef<SoundController2> soundController;

  // The surface's next height: up by speed * dt, never above kHighest (nor below kLowest).
  static float RiseSurface(float y, float speed, float dt);
  // One wobble step of the surface's texture offset between -0.02 and 0.02.
  static void Wobble(float& offset, bool& movingDown, float dt);

  void LavaMove();
  void Lava2Anim();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::optional<float> startY_;  // the surface's height when the duel starts
};

}  // namespace romp::game
