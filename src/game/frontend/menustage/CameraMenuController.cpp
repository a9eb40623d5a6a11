/*
 * Keeps the camera at posCam, turned towards camRot, in late update, and leaves it alone as soon
 * as an enabled PersMenuController exists in the scene.
 */
#include "game/frontend/menustage/CameraMenuController.h"

#include "engine/App.h"
#include "game/frontend/menustage/PersMenuController.h"

namespace romp::game {

void CameraMenuController::Start() {
  if (!cam) cam = app().scenes().Find("Camera");
  if (!cam) app().log().Warning("CameraMenuController: no \"Camera\" in the scene");
}

bool CameraMenuController::LocalWalkerPresent() const {
  for (PersMenuController* c : app().scenes().FindObjectsOfType<PersMenuController>())
    if (c->enabled()) return true;
  return false;
}

void CameraMenuController::LateUpdate() {
  GameObject* camera = cam.Get();
  if (!camera || !posCam || LocalWalkerPresent()) return;
  camera->transform().SetPosition(posCam->transform().position());
  // Without camRot the camera is still moved but keeps its rotation.
  if (camRot) camera->transform().LookAt(camRot->transform().position());
}

}  // namespace romp::game
