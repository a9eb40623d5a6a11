/*
 * Spins a coin and switches its visual and collider by camera distance. Start fills in references
 * left unset and applies the first state; Update spins only while near and repeats the distance
 * check when its timer runs out.
 */
#include "game/duels/tall/CoinRotations.h"

#include "engine/App.h"
#include "physics/BoxCollider.h"
#include "present/render/Camera.h"

namespace romp::game {

void CoinRotations::Start() {
  if (!cam)
    if (auto* camera = app().scenes().FindObjectOfType<Camera>()) cam = &camera->gameObject();
  if (!child1) child1 = gameObject().GetChild(0);
  if (!childRotate) childRotate = child1;
  if (!coll) coll = GetComponent<BoxCollider>();
  randTimer = app().random().Range(0.45f, 0.6f);
  distNear = Near();
  Show(distNear);
}

bool CoinRotations::Near() const {
  const GameObject* camera = cam.Get();
  // Without a camera the coin counts as far and stays hidden.
  return camera && Vector3::Distance(camera->transform().position(), transform().position()) < dist;
}

void CoinRotations::Show(bool on) {
  if (GameObject* visual = child1.Get()) visual->SetActive(on);
  if (BoxCollider* box = coll.Get()) box->SetEnabled(on);
}

void CoinRotations::Update() {
  const float dt = app().time().deltaTime();
  if (distNear) {
    if (childRot && childRotate)
      childRotate->transform().Rotate({0, 0, speedRotate * dt}, Space::Self);
    else
      transform().Rotate({0, speedRotate * dt, 0}, Space::World);
  }
  // `timer1` starts at 0, so the first Update checks at once, and later checks follow 0.45 to 0.6
  // seconds apart.
  timer1 -= dt;
  if (timer1 > 0) return;
  timer1 = randTimer;
  const bool near = Near();
  if (near != distNear) Show(near);
  distNear = near;
}

}  // namespace romp::game
