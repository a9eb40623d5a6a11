/*
 * Shared helpers for obstacles: frame-scaled turning, quiet audio and a throttled lookup by name.
 */
#include "game/obstacles/ObstacleMotion.h"

#include "engine/App.h"
#include "present/audio/AudioSource.h"

namespace romp::game::ObstacleMotion {

namespace {
constexpr float kHumVolume = 0.3f;
constexpr float kSearchEvery = 0.5f;
}  // namespace

void Turn(App& app, Transform& transform, const Vector3& degreesPerSecond) {
  transform.Rotate(degreesPerSecond * app.time().deltaTime());
}

void QuietenAudio(GameObject& object, bool inChildren) {
  AudioSource* source = inChildren ? object.GetComponentInChildren<AudioSource>(true)
                                   : object.GetComponent<AudioSource>();
  if (source) source->SetVolume(kHumVolume);
}

// The first call searches at once, since the countdown starts at 0. After a miss, calls return
// null until 0.5 s of frame time is counted off; calling twice a frame would count it twice as
// fast.
GameObject* NamedObject::Get(App& app) {
  if (GameObject* o = found_.Get()) return o;
  searchIn_ -= app.time().deltaTime();
  if (searchIn_ > 0) return nullptr;
  searchIn_ = kSearchEvery;
  found_ = app.scenes().Find(name_);
  return found_.Get();
}

}  // namespace romp::game::ObstacleMotion
