#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace romp {

// A simple particle effect: points that fly out from the object, fall with gravity and fade.
// Play starts emitting for `duration` seconds (forever when looping); Stop ends emission and
// lets live particles die out; isPlaying holds while it emits or particles live.
class ParticleEffect : public Component {
 public:
  struct Settings {
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float emissionRate = 20;  // particles per second while emitting
    int burst = 0;            // particles emitted at once when it starts
    int maxParticles = 200;
    float startLifetime = 1;
    float startSpeed = 3;
    float startSize = 0.2f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;       // units per second², downwards
    float spreadAngle = 25;  // degrees around the object's up axis
  };
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
  };

  Settings settings;

  void Play();
  void Stop();
  void Clear() { particles_.clear(); }
  // Emits particles now, whether or not the effect is playing.
  void Emit(int count);
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorOf(const Particle& p) const;
  // Scales how many particles are kept (quality levels).
  void SetBudgetScale(float s) { budgetScale_ = s; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float NextRandom();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  float budgetScale_ = 1;
  uint64_t rng_ = 0;
};

}  // namespace romp
