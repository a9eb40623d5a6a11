/*
 * Builds the two places around the duels: the waiting room players walk in before the start, and
 * the finish room with its podium. Each public builder creates its objects, then stores references
 * to them in the registry and the level manager, which later uses these to hide the waiting room
 * and open the finish room. The waiting room is left active and the finish room inactive. The
 * podium is laid out from one table of steps, and its labels are canvas texts whose places are
 * projected from the 3D positions, so the steps, the camera constants and the labels have to
 * change together.
 */
#include <array>
#include <cmath>
#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/duels/BirdFlight.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/DuelsScenePieces.h"
#include "game/duels/InterfaceWaitingRoom.h"
#include "game/duels/SpawnCharactersInWaitingRoom.h"
#include "game/hub/ButtonsEmotionChose.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/HubScene.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "game/levels/FinalResultsScene.h"
#include "game/match/FinishRoomController.h"
#include "game/match/SpawnBirdsWaitingRoom.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game::DuelsScenePieces {

namespace {

using namespace SceneKit;

constexpr int kSlots = 4;
constexpr Color kFloor{0.78f, 0.7f, 0.55f, 1};
constexpr Color kWall{0.55f, 0.42f, 0.3f, 1};
constexpr Color kButton{0.22f, 0.5f, 0.95f, 1};
// The waiting room: a fenced floor whose top is at y 4, under the spawn area
// x -84.3..-79, z 107.5..114.
constexpr Vector3 kRoomCentre{-81.65f, 4, 110.75f};
// Half extents along x and z: the floor runs from x -88.65 to -74.65 and z 102.75 to 118.75, which
// leaves 4.35 and 4.75 units between the spawn area and the fence.
constexpr Vector2 kRoomHalf{7, 8};

// The finish room, seen from where FinishRoomController puts the camera (looking along +z).
constexpr Vector3 kFinishCamera{0.108f, 1.14f, -10.78f};
constexpr float kFinishFloor = -1.3f;
constexpr float kPodiumZ = -4;
// Canvas units per world unit at a depth of 1, about 623.5. It holds for a camera with a vertical
// view of 60° on a canvas 720 high.
constexpr float kFocal = 360 / 0.57735f;  // half the canvas height over tan(30°)
struct Step {
  float x;
  float height;
  Color color;
  int emotion;
};
// Row 0 is first place, row 1 second, and so on, but x does not follow that order: from left to
// right stand second, first, third and fourth. The steps are 2 apart and 1.9 wide, leaving gaps of
// 0.1.
constexpr std::array<Step, kSlots> kSteps{{
    {-0.9f, 1.3f, {1, 0.8f, 0.2f, 1}, 4},
    {-2.9f, 1.0f, {0.78f, 0.8f, 0.86f, 1}, 1},
    {1.1f, 0.75f, {0.85f, 0.52f, 0.3f, 1}, 4},
    {3.1f, 0.5f, {0.45f, 0.6f, 0.9f, 1}, 1},
}};
// Room left for a figure between the top of its step and its labels. It only moves the labels and
// does not scale the models.
constexpr float kModelHeight = 1.5f;

void BuildFloorAndFence(App& app, GameObject* room) {
  // The slab is 0.5 thick, so its centre lies 0.25 lower to bring the top to exactly y 4.
  Block(app, room, "WaitingFloor", kRoomCentre - Vector3{0, 0.25f, 0},
        {kRoomHalf.x * 2, 0.5f, kRoomHalf.y * 2}, kFloor);
  const float h = 1.2f;
  // Raised by half the fence's height so that it stands on the floor, from y 4 to 5.2.
  const Vector3 c = kRoomCentre + Vector3{0, h / 2, 0};
  Block(app, room, "FenceNorth", c + Vector3{0, 0, kRoomHalf.y}, {kRoomHalf.x * 2, h, 0.3f}, kWall);
  Block(app, room, "FenceSouth", c - Vector3{0, 0, kRoomHalf.y}, {kRoomHalf.x * 2, h, 0.3f}, kWall);
  Block(app, room, "FenceEast", c + Vector3{kRoomHalf.x, 0, 0}, {0.3f, h, kRoomHalf.y * 2}, kWall);
  Block(app, room, "FenceWest", c - Vector3{kRoomHalf.x, 0, 0}, {0.3f, h, kRoomHalf.y * 2}, kWall);
  Block(app, room, "Bench", kRoomCentre + Vector3{4.5f, 0.25f, 5}, {2.5f, 0.5f, 0.8f}, kWall);
  // At y 3.4, just under the slab's lower face at 3.5, so the two surfaces do not coincide.
  Prop(app, room, "Lawn", PrimitiveType::Plane, kRoomCentre - Vector3{0, 0.6f, 0}, {12, 1, 12},
       {0.42f, 0.72f, 0.36f, 1});
}

void BuildBirds(App& app, GameObject* room) {
  // The spawner refers to the bird by its template name, so that template is registered first.
  RegisterWaitingRoomBird(app);
  GameObject* flock = app.CreateObject("Birds", room);
  auto* birds = flock->AddComponent<SpawnBirdsWaitingRoom>();
  birds->bird = kWaitingRoomBirdTemplate;
  birds->wait1 = 1;
  const struct {
    Vector3 at;
    float yaw;
  } spawns[] = {{{-100, 12, 122}, 90}, {{-62, 13, 126}, -90}, {{-82, 14, 140}, 180}};
  // The yaws turn the points inwards: the one at x -100 faces +x, the one at x -62 faces -x, and
  // the one at z 140 faces -z.
  int i = 0;
  for (const auto& s : spawns) {
    GameObject* point = app.CreateObject("BirdSpawn" + std::to_string(i++), flock);
    point->transform().SetPosition(s.at);
    point->transform().SetRotation(Quaternion::Euler(0, s.yaw, 0));
    birds->spawnsBirds.emplace_back(point);
  }
}

InterfaceWaitingRoom* BuildWaitingPanel(App& app, GameObject* canvas,
                                        InitializationObjects& registry) {
  Image* plate = UiBacking(app, canvas, "WaitingRoomPlayers", {0, 1}, {330, -70}, {440, 110});
  GameObject* panel = &plate->gameObject();
  UiText(app, panel, "Title", {0.5f, 1}, {0, -22}, {420, 34}, GameText(app, "duels.waitingRoom"),
         24);
  auto* table = panel->AddComponent<InterfaceWaitingRoom>();
  for (int i = 0; i < kSlots; ++i) {
    // The centres fall at x -135, -45, 45 and 135, a row centred on the panel. A change of kSlots
    // needs a new starting offset to stay centred.
    Image* icon = UiImage(app, panel, "PlayerIcon" + std::to_string(i + 1), {0.5f, 0},
                          {-135.0f + 90.0f * static_cast<float>(i), 34}, {54, 54}, Color::White(),
                          SpriteShape::Circle);
    icon->SetRaycastTarget(false);
    icon->gameObject().SetActive(false);
    table->playersIcons.emplace_back(icon);
  }
  // Filled in character order, so a character's number is its index in the list.
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    table->spriteCharacters.push_back(HubCharacterModel::CharacterColor(n));
  table->initializationObjects = &registry;
  registry.WaitingRoomPlayers = panel;
  return table;
}

}  // namespace

void BuildWaitingRoom(App& app, GameObject* canvas, InitializationObjects& registry,
                      DuelsLevelManager& manager) {
  GameObject* room = app.CreateObject("WaitingRoom");
  BuildFloorAndFence(app, room);
  BuildBirds(app, room);

  WalkControls controls = BuildWalkControls(app, canvas);
  RegisterWalkControls(registry, controls);
  ScenePieces::WireJumpWithoutLobby(*controls.jump);
  // The spawner sits on the room object itself, so it goes inactive together with the room.
  auto* spawner = room->AddComponent<SpawnCharactersInWaitingRoom>();
  spawner->pers = kHubCharacterTemplate;
  spawner->buttonsEmotion = controls.emotionsPanel;
  spawner->buttonsEmotionChose = controls.emotionRow;
  spawner->jumpButton = &controls.jump->gameObject();

  InterfaceWaitingRoom* table = BuildWaitingPanel(app, canvas, registry);
  // Both Start buttons have the same position and size, so showing them together would put one on
  // top of the other. They begin hidden.
  Button* start = UiButton(app, canvas, "ButtonStart", {0.5f, 0}, {0, 110}, {280, 84},
                           GameText(app, "duels.start"), kButton);
  Button* solo = UiButton(app, canvas, "ButtonStartSolo", {0.5f, 0}, {0, 110}, {280, 84},
                          GameText(app, "duels.startSolo"), {0.3f, 0.7f, 0.4f, 1});
  // The handlers are bound by name, so renaming a method of the table means changing the string
  // here too.
  start->onClick.Bind(table, "OnClickButtonStart");
  solo->onClick.Bind(table, "OnClickButtonStartSolo");
  start->gameObject().SetActive(false);
  solo->gameObject().SetActive(false);
  table->buttonStart = &start->gameObject();
  table->duelsLevelMabaager = &manager;
  registry.ButtonStart = &start->gameObject();
  registry.ButtonStartSolo = &solo->gameObject();
  manager.levelWaitingRoom = room;
  manager.buttonStart = &start->gameObject();
}

namespace {

// Perspective projection relative to the canvas centre, for a camera at kFinishCamera without
// rotation. The first place's name at (-0.9, 2.0, -4) has depth 6.78, hence about 92 canvas units
// per world unit, and lands near (-93, 79). The point must lie in front of the camera, as depth is
// the divisor.
Vector2 OnCanvas(Vector3 world) {
  const float depth = world.z - kFinishCamera.z;
  return {(world.x - kFinishCamera.x) * kFocal / depth,
          (world.y - kFinishCamera.y) * kFocal / depth};
}

// Anchored at the canvas centre because OnCanvas measures from there, and created with empty text.
Text* PlaceLabel(App& app, GameObject* canvas, std::string name, Vector3 world, float size) {
  return UiText(app, canvas, std::move(name), {0.5f, 0.5f}, OnCanvas(world), {240, size + 10}, "",
                size);
}

void BuildPodium(App& app, GameObject* finish, GameObject* canvas, FinishRoomController& podium) {
  // Pointers to the four separate model lists, so that the loop can pick one by place.
  std::array<PodiumModels*, kSlots> models{&podium.pers1st, &podium.pers2nd, &podium.pers3rd,
                                           &podium.pers4th};
  Block(app, finish, "FinishFloor", {0, kFinishFloor - 0.5f, 0}, {40, 1, 30},
        {0.5f, 0.72f, 0.45f, 1});
  for (int p = 0; p < kSlots; ++p) {
    const Step& s = kSteps[p];
    const std::string place = std::to_string(p + 1);
    Block(app, finish, "Place" + place, {s.x, kFinishFloor + s.height / 2, kPodiumZ},
          {1.9f, s.height, 1.6f}, s.color);
    GameObject* top = app.CreateObject("Models" + place, finish);
    top->transform().SetPosition({s.x, kFinishFloor + s.height, kPodiumZ});
    // Each step gets a model of every character, with the character's number as the index, so any
    // player can be shown on any place.
    for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
      models[p]->emplace_back(PodiumCharacterModel(*top, n, s.emotion));
    const float head = kFinishFloor + s.height + kModelHeight;
    podium.textsNames.emplace_back(
        PlaceLabel(app, canvas, "FinishName" + place, {s.x, head + 0.5f, kPodiumZ}, 24));
    Text* value = PlaceLabel(app, canvas, "FinishScore" + place, {s.x, head + 0.2f, kPodiumZ}, 22);
    // Only the first place's score starts visible. The others are still added to the list, so
    // index p remains the place in it.
    if (p > 0) value->gameObject().SetActive(false);
    podium.textsCoins.emplace_back(value);
  }
}

}  // namespace

void BuildFinishRoom(App& app, GameObject* canvas, GameObject* camera,
                     InitializationObjects& registry, DuelsLevelManager& manager) {
  GameObject* finish = app.CreateObject("FinishRoom");
  // The labels hang under the canvas and not under the finish room, so deactivating that room does
  // not hide them. They stay blank until they are given text.
  GameObject* labels = UiCover(app, canvas, "FinishRoomLabels");
  auto* podium = finish->AddComponent<FinishRoomController>();
  podium->cam = camera;
  podium->initializationObjects = &registry;
  BuildPodium(app, finish, labels, *podium);
  podium->saluts = BuildPodiumFireworks(app, finish, {0, kFinishFloor, kPodiumZ});
  podium->sourceAudio = finish->AddComponent<AudioSource>();
  podium->clip = app.Get<AudioService>().Clip("blast");
  // Stays closed until DuelsLevelManager::EndSeries activates it through levelFinishRoom.
  finish->SetActive(false);
  manager.levelFinishRoom = finish;
}

}  // namespace romp::game::DuelsScenePieces
