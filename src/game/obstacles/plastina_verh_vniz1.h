#pragma once

#include "engine/ObjectRef.h"
#include "game/obstacles/ClockObstacle.h"
#include "present/audio/AudioClip.h"

namespace romp {
class AudioSource;
}

namespace romp::game {

// A plate on the shared clock: child 0 sinks slowly by `razbros` and comes back `xDown`
// times faster, knocking once per cycle as the slow stroke begins.
class plastina_verh_vniz1 : public ClockObstacle {
 public:
  float speed = 1;
  float razbros = 2;
  float xDown = 2;
  ObjectRef<GameObject> plastina;  // child 0 when not given
  AudioClipPtr stuk;
  ObjectRef<AudioSource> audioSource;
  bool stukB = false;

  // Seconds of the slow stroke, and of the whole cycle.
  float SlowStroke() const { return razbros / speed; }
  float Period() const { return SlowStroke() + SlowStroke() / xDown; }
  // The plate's local y at `phase` seconds of the obstacle's clock.
  float HeightAt(float phase) const;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
