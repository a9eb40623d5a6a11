#include "game/levels/ButtonsFullClicker.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "present/render/Camera.h"

namespace romp::game {

void ButtonsFullClicker::Start() {
  if (!cam) cam = Camera::main(app());
}

// The buttons are 3D objects just in front of the camera, so a short ray through each touch
// finds the one under the finger.
void ButtonsFullClicker::FixedUpdate() {
  L = false;
  R = false;
  const Camera* camera = cam.Get();
  if (!camera) return;
  PhysicsWorld& world = PhysicsWorld::Of(app());
  for (const Touch& touch : app().input().touches()) {
    RaycastHit hit;
    if (!world.Raycast(camera->ScreenPointToRay(touch.position), hit, kTouchRay) || !hit.collider)
      continue;
    const std::string& name = hit.collider->gameObject().name();
    if (name == kButtonLeft) L = true;
    if (name == kButtonRight) R = true;
  }
}

void ButtonsFullClicker::Update() {
  if (L != R) {
    vector0 = L ? -1 : 1;
    vector1 += (static_cast<float>(vector0) - vector1) *
               Mathf::Clamp(kEaseRate * app().time().deltaTime(), 0.0f, 1.0f);
  } else {
    // Both or neither: the runner stops at once.
    vector0 = 0;
    vector1 = 0;
  }
}

void ButtonsFullClicker::ButtonJump() { jump1 = true; }

const OperationTable* ButtonsFullClicker::Operations() const {
  using T = ButtonsFullClicker;
  static const OperationTable table{OperationTable::Op("ButtonJump", &T::ButtonJump)};
  return &table;
}

}  // namespace romp::game
