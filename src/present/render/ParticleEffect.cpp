/*
 * Simulates particles on the CPU and lists the effect with the app's Renderer while it is enabled.
 * Play resets the emission clock and fires the burst; LateUpdate then moves the live particles,
 * drops the expired and emits new ones through Emit, which enforces the particle cap.
 * Renderer::Gather reads the result and sets the budget scale behind that cap.
 */
#include "present/render/ParticleEffect.h"

#include <cmath>

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

void ParticleEffect::Awake() {
  // Each effect has its own random stream, so effects never shift the game's random draws.
  rng_ = gameObject().instanceId() * 0x9E3779B97F4A7C15ull + 1;
}

void ParticleEffect::Start() {
  // In Start, so code that adds the effect can still turn playOnAwake off.
  if (settings.playOnAwake) Play();
}

void ParticleEffect::OnEnable() { app().Get<Renderer>().Register(this); }
void ParticleEffect::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

// A xorshift step: the top 24 of 64 bits, divided by 2^24, give a float in [0, 1). A zero state
// would stay zero.
float ParticleEffect::NextRandom() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Play() {
  emitting_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
  if (settings.burst > 0) Emit(settings.burst);
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Emit(int count) {
  // With 200 particles and a scale of 0.5 the cap is 100. Requests beyond it are dropped, not
  // queued; particles already alive stay.
  int cap = static_cast<int>(static_cast<float>(settings.maxParticles) * budgetScale_);
  Vector3 origin = transform().position();
  Vector3 up = transform().up();
  Vector3 side = transform().right();
  Vector3 fwd = transform().forward();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    float tilt = settings.spreadAngle * NextRandom() * 3.14159265f / 180.0f;
    float turn = NextRandom() * 6.2831853f;
    Vector3 dir =
        up * std::cos(tilt) + (side * std::cos(turn) + fwd * std::sin(turn)) * std::sin(tilt);
    Particle p;
    p.position = origin;
    p.velocity = dir * settings.startSpeed * (0.75f + 0.5f * NextRandom());
    p.lifetime = settings.startLifetime;
    p.size = settings.startSize;
    particles_.push_back(p);
  }
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
  return Color::Lerp(settings.startColor, settings.endColor, t);
}

void ParticleEffect::LateUpdate() {
  float dt = app().time().deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before Emit runs, so their places under the cap are free again this
  // frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  playTime_ += dt;
  emitDebt_ += settings.emissionRate * dt;
  // Whole particles are emitted and the fraction carries over: at 20 per second and 0.016 s frames
  // the debt grows by 0.32, so the fourth frame reaches 1.28, emits one and keeps 0.28.
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  if (!settings.loop && playTime_ >= settings.duration) emitting_ = false;
}

}  // namespace romp
