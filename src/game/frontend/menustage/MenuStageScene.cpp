/*
 * Builds the walkable menu stage: floor, gates, portals, trees, camera, lobby and on-screen
 * controls. BuildMenuStageScene calls the part builders in order of need, so the camera exists
 * before the tree culling that measures from it, and the walk controls before the lobby that takes
 * their jump button. At run time the lobby's spawnWalker creates the character over the network,
 * while gates, culling and the overview camera work from their own components.
 */
#include "game/frontend/menustage/MenuStageScene.h"

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/frontend/menustage/CameraMenuController.h"
#include "game/frontend/menustage/DistanceDisableInMenu.h"
#include "game/frontend/menustage/GateInside_Menu.h"
#include "game/frontend/menustage/MenuStageCharacter.h"
#include "game/frontend/menustage/MenuStageExit.h"
#include "game/frontend/menustage/PersMenuController.h"
#include "game/frontend/menustage/TriggersInMenu.h"
#include "game/hub/HubScene.h"
#include "game/kit/SceneKit.h"
#include "game/online/LobbyManager5.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/RenderSettings.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kFloor{0.55f, 0.75f, 0.45f, 1};
constexpr Color kStone{0.72f, 0.7f, 0.68f, 1};
constexpr Color kDoor{0.45f, 0.3f, 0.2f, 1};
constexpr Color kTree{0.2f, 0.55f, 0.25f, 1};

// A gate: two posts and a door that sinks when characters come near its centre.
void BuildGate(App& app, GameObject* world, const char* name, Vector3 at) {
  GameObject* gate = app.CreateObject(name, world);
  gate->transform().SetPosition(at);
  // Each post's inner face is at 1.8 - 0.25 = 1.55 from the middle, so the door, 3.1 wide, just
  // fills the opening.
  Block(app, gate, "PostL", {-1.8f, 1.5f, 0}, {0.5f, 3, 0.5f}, kStone);
  Block(app, gate, "PostR", {1.8f, 1.5f, 0}, {0.5f, 3, 0.5f}, kStone);
  // The door spans 0 to 2.5 in height; sunk by kDoorDrop, 2.2, it leaves 0.3 showing.
  GameObject* door = Block(app, gate, "Door", {0, 1.25f, 0}, {3.1f, 2.5f, 0.3f}, kDoor, false);
  auto* doorAnim = door->AddComponent<Animator>();
  // GateInside_Menu::Check sets this parameter by name, so the name and the integer type must
  // match there.
  doorAnim->AddParameter("down", AnimatorParameterType::Int);
  // Given no offset, so the gate's centre is the gate's own position. GateInside_Menu::Start
  // copies it once, and moving the gate later would leave the old centre in use.
  GameObject* centre = app.CreateObject("BackgroundGrey", gate);
  auto* g = gate->AddComponent<GateInside_Menu>();
  g->doorAnim = doorAnim;
  g->backgroundGrey = centre;
}

void BuildTriggers(App& app, GameObject* world) {
  BuildPortalGate(app, world, "0", "Mix", GameText(app, "mode.mix"), {-9, 0.5f, 9}, 0,
                  {0.95f, 0.5f, 0.9f, 1});
  BuildPortalGate(app, world, "6", "Run", GameText(app, "mode.run"), {9, 0.5f, 9}, 0,
                  {0.3f, 0.8f, 1, 1});
  BuildPortalGate(app, world, "-3", "Ledge", GameText(app, "stage.ledge"), {0, 0.5f, 12}, 0,
                  {1, 0.85f, 0.3f, 1});
  // The far ledge, with its way back.
  GameObject* ledge = app.CreateObject("Ledge", world);
  // The position comes from TriggersInMenu's constants, so the ledge and that class share one
  // place.
  ledge->transform().SetPosition(
      {TriggersInMenu::kLedgeX, TriggersInMenu::kLedgeY, TriggersInMenu::kLedgeZ});
  // One unit thick and centred 0.5 down, so its top is at the ledge's own height.
  Block(app, ledge, "LedgeFloor", {0, -0.5f, 0}, {8, 1, 8}, kStone);
  BuildPortalGate(app, ledge, "99", "Back", GameText(app, "stage.back"), {0, 0, 3}, 0,
                  {1, 1, 1, 1});
}

// Trees about the square; those far from the camera are switched off.
void BuildDecoration(App& app, GameObject* world, GameObject* camera) {
  auto* cull = world->AddComponent<DistanceDisableInMenu>();
  cull->cam = camera;
  // From the overview camera at (0, 9, -16) the last two trees are about 86 and 83 away, beyond
  // the default dist1 of 50, so they are switched off until the camera comes nearer. The other six
  // lie within 27.
  const Vector3 trees[] = {{-13, 0.5f, -3}, {13, 0.5f, -3}, {-13, 0.5f, 6}, {13, 0.5f, 6},
                           {-6, 0.5f, -13}, {6, 0.5f, -13}, {0, 0.5f, 70},  {-60, 0.5f, 40}};
  int n = 0;
  for (const Vector3& at : trees) {
    GameObject* tree = app.CreateObject("Tree" + std::to_string(n++), world);
    tree->transform().SetPosition(at);
    Prop(app, tree, "Trunk", PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.4f, 0.8f, 0.4f}, kDoor);
    Prop(app, tree, "Crown", PrimitiveType::Sphere, {0, 2.2f, 0}, {2, 2, 2}, kTree);
    // Must be listed before the component's Start copies the list; a tree added afterwards would
    // not be checked.
    cull->disabledTransforms.emplace_back(tree);
  }
}

GameObject* BuildCamera(App& app) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(150);
  // The overview while connecting; the character's own camera takes over once it walks.
  GameObject* rig = app.CreateObject("CameraRig");
  GameObject* pos = app.CreateObject("PosCam", rig);
  pos->transform().SetPosition({0, 9, -16});
  GameObject* look = app.CreateObject("CamRot", rig);
  look->transform().SetPosition({0, 1, 3});
  auto* overview = rig->AddComponent<CameraMenuController>();
  overview->posCam = pos;
  overview->camRot = look;
  overview->cam = cameraObject;
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  return cameraObject;
}

LobbyManager5* BuildLobby(App& app, const WalkControls& controls) {
  auto* lobby = app.CreateObject("LobbyManager5")->AddComponent<LobbyManager5>();
  lobby->characterTemplate = kMenuStageCharacterTemplate;
  lobby->sharedRoomMaxPlayers = kMenuStageRoomPlayers;
  // Captures nothing and works from the App it is handed. A missing session and a failed creation
  // end the same way, with an error logged under `who` and a null result, so the caller has to
  // accept null.
  lobby->spawnWalker = [](App& a, const std::string& name, const Vector3& at,
                          std::string_view who) -> LobbyWalkerHook* {
    auto* session = net::NetworkSession::Of(a);
    GameObject* character = session ? session->Instantiate(name, at, Quaternion{}) : nullptr;
    if (!character) {
      a.log().Error(std::string(who) + ": the stage's character could not be created");
      return nullptr;
    }
    return character->GetComponent<PersMenuController>();
  };
  GameObject* spawns = app.CreateObject("Spawns");
  // The height 0.5 is the top of the floor, and the character's capsule has its foot at its
  // origin, so it starts out standing on the ground.
  for (const Vector3& p : {Vector3{-1, 0.5f, -8}, Vector3{2, 0.5f, -8}, Vector3{0, 0.5f, -6}}) {
    GameObject* s = app.CreateObject("Spawn", spawns);
    s->transform().SetPosition(p);
    lobby->spawns.emplace_back(s);
  }
  lobby->jumpButton = &controls.jump->gameObject();
  // The listener holds an ObjectRef rather than the raw pointer, so a click after the lobby is
  // gone does nothing.
  ObjectRef<LobbyManager5> ref(lobby);
  controls.jump->onClick.AddListener([ref] {
    if (LobbyManager5* l = ref.Get()) l->JumpPers();
  });
  return lobby;
}

}  // namespace

void BuildMenuStageScene(App& app) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.45f, 0.6f, 0.95f, 1};
  look.skyHorizonColor = {0.9f, 0.9f, 1, 1};

  GameObject* world = app.CreateObject("World");
  Block(app, world, "Floor", {0, 0, 0}, {30, 1, 30}, kFloor);  // its top at 0.5
  // The gates' centres are 10 apart and each opens within 3, so one character cannot hold both
  // open.
  BuildGate(app, world, "GateWest", {-5, 0.5f, 5});
  BuildGate(app, world, "GateEast", {5, 0.5f, 5});
  BuildTriggers(app, world);
  GameObject* camera = BuildCamera(app);
  BuildDecoration(app, world, camera);

  GameObject* canvas = app.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  WalkControls controls = BuildWalkControls(app, canvas);
  controls.controlPanel->SetActive(true);  // the stick's images show only while held
  BuildLobby(app, controls);
  auto* exit = canvas->AddComponent<MenuStageExit>();
  Button* back = UiButton(app, canvas, "ButtonStartMenu", {0, 1}, {110, -50}, {190, 60},
                          GameText(app, "older.startMenu"), {0.25f, 0.45f, 0.85f, 1});
  ObjectRef<MenuStageExit> ref(exit);
  back->onClick.AddListener([ref] {
    if (MenuStageExit* e = ref.Get()) e->ToStartMenu();
  });
}

}  // namespace romp::game
