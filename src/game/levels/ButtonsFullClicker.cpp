#include "game/levels/ButtonsFullClicker.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "present/render/Camera.h"
#include "present/ui/UiSystem.h"

namespace romp::game {

void ButtonsFullClicker::Start() {
  if (!cam) cam = Camera::main(app());
}

// The buttons are 3D objects just in front of the camera, so a short ray through each pointer
// (a finger, or the mouse while its left button is held) finds the one under it. A press that
// went down on a UI widget belongs to the widget. On a desktop A/D or the arrows hold them too.
void ButtonsFullClicker::FixedUpdate() {
  L = false;
  R = false;
  const Input& input = app().input();
  const float keys = input.GetAxisRaw("Horizontal");
  if (keys < 0) L = true;
  if (keys > 0) R = true;
  const Camera* camera = cam.Get();
  if (!camera || input.pointers().empty()) return;
  PhysicsWorld& world = PhysicsWorld::Of(app());
  // The buttons ride on the camera, which the level camera moved after the last step: without
  // the sync a running player's ray would test where the buttons were a frame ago and miss.
  world.SyncTransforms();
  for (const ScreenPointer& pointer : input.pointers()) {
    if (UiSystem::IsOverUi(app(), pointer.id)) continue;
    RaycastHit hit;
    if (!world.Raycast(camera->ScreenPointToRay(pointer.position), hit, kTouchRay) || !hit.collider)
      continue;
    const std::string& name = hit.collider->gameObject().name();
    if (name == kButtonLeft) L = true;
    if (name == kButtonRight) R = true;
  }
}

void ButtonsFullClicker::Update() {
  if (app().input().GetKeyDown(KeyCode::Space)) jump1 = true;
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
