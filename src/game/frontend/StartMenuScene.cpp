/*
 * Assembles the start menu scene by running its builders in a fixed order over one shared set of
 * parts. The camera, canvas and connection come first, since later builders hang objects on the
 * canvas and read the pointers left by earlier ones.
 */
#include "game/frontend/StartMenuScene.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/CourseKit.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/TestConnect.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"

namespace romp::game {

namespace {

// Also makes the scene's light, though just the camera is returned.
GameObject* BuildCamera(App& app) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition({19.049f, 5, -10});  // the mode list's top
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(200);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  return cameraObject;
}

// The connection and the matchmaking share one object; the builders wire their references.
void BuildConnection(StartMenuParts& parts) {
  GameObject* o = parts.app.CreateObject("Connection");
  parts.testConnect = o->AddComponent<TestConnect>();
  parts.createRoomMenu = o->AddComponent<CreateRoomMenu>();
}

}  // namespace

void BuildStartMenuScene(App& app) {
  // Lives for this call alone, so whatever is needed after the build has to be copied into a
  // component by one of the builders.
  StartMenuParts parts{app};
  parts.camera = BuildCamera(app);
  parts.canvas = CourseKit::BuildCanvas(app);
  BuildConnection(parts);
  BuildModesStage(parts);
  BuildStartMenuPanels(parts);
  BuildRoomRoster(parts);
  BuildRoomBrowser(parts);
}

}  // namespace romp::game
