/*
 * Periodically switches each listed object on or off by its distance from the camera, using the
 * list that Start copies from disabledTransforms without its empty references.
 */
#include "game/frontend/menustage/DistanceDisableInMenu.h"

#include "engine/App.h"
#include "engine/Random.h"
#include "game/core/ObjectNames.h"

namespace romp::game {

void DistanceDisableInMenu::Start() {
  // A random period per instance keeps several of them from checking in step.
  t = app().random().Range(0.3f, 0.4f);
  if (!cam) cam = app().scenes().Find(ObjectNames::kMainCamera);
  disabledObjects.clear();
  for (const auto& ref : disabledTransforms)
    if (ref) disabledObjects.push_back(ref);
}

void DistanceDisableInMenu::Update() {
  timer1 -= app().time().deltaTime();
  if (timer1 > 0) return;
  timer1 = t;
  DisableStandardDistance();
}

void DistanceDisableInMenu::DisableStandardDistance() {
  GameObject* camera = cam.Get();
  if (!camera) return;
  const Vector3 from = camera->transform().position();
  for (const auto& ref : disabledObjects) {
    GameObject* object = ref.Get();
    if (!object) continue;
    const bool near = Vector3::Distance(object->transform().position(), from) <= dist1;
    // An object exactly dist1 away still counts as near.
    if (object->activeSelf() != near) object->SetActive(near);
  }
}

}  // namespace romp::game
