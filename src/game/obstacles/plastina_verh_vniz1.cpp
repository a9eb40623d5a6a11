/*
 * Derives the plate's height from the clock value `posTime` alone, so it does not depend on
 * earlier frames; only the knock keeps state.
 */
#include "game/obstacles/plastina_verh_vniz1.h"

#include <cmath>

#include "engine/App.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

// With razbros 2, speed 1 and xDown 2 the slow stroke lasts 2 seconds and the cycle 3: phase 1
// gives -1, phase 2 gives -2, phase 2.5 gives -1 again.
float plastina_verh_vniz1::HeightAt(float phase) const {
  const float t = SlowStroke();
  if (t <= 0 || xDown <= 0) return 0;
  const float a = std::fmod(phase, Period());
  if (a < t) return -razbros * a / t;
  return razbros / (t / xDown) * (a - t) - razbros;
}

void plastina_verh_vniz1::Awake() {
  if (!plastina && gameObject().childCount() > 0) plastina = gameObject().GetChild(0);
  if (!audioSource) audioSource = gameObject().GetComponent<AudioSource>();
}

void plastina_verh_vniz1::Update() {
  UpdatePosTime();
  GameObject* plate = plastina.Get();
  if (!plate) return;
  const float a = Period() > 0 ? std::fmod(posTime, Period()) : 0;
  if (a < SlowStroke()) {
    // Armed by the fast stroke and cleared here, so the knock sounds once per cycle.
    if (stukB) {
      stukB = false;
      if (AudioSource* source = audioSource.Get(); source && stuk) source->PlayOneShot(stuk);
    }
  } else {
    stukB = true;
  }
  Vector3 p = plate->transform().localPosition();
  p.y = HeightAt(posTime);
  plate->transform().SetLocalPosition(p);
}

}  // namespace romp::game
