#include "game/levels/courses/ParkourCourses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ObjectNames.h"
#include "game/core/ProfileKeys.h"
#include "game/core/SoundController2.h"
#include "game/core/Tags.h"
#include "game/hub/HubCharacterTemplate.h"
#include "game/hub/HubScene.h"
#include "game/hub/MovingBlok.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/SpawnPersParkour1.h"
#include "game/levels/courses/CourseFrame.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "present/audio/AudioSource.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/RenderSettings.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

// The course floats high above the world: a fall below 180 (the spawner's fall depth) brings
// the character back to its last flag.
constexpr float kCourseTop = 200;
constexpr float kFallTriggerDepth = 4;  // pits catch a fall this far below the lower edge
constexpr float kPlatformThickness = 1;

constexpr Color kStep{0.86f, 0.8f, 0.68f, 1};
constexpr Color kStepAlt{0.7f, 0.78f, 0.9f, 1};
constexpr Color kPadColor{0.25f, 0.55f, 1, 1};
constexpr Color kPillar{0.55f, 0.5f, 0.6f, 1};

// What stands on a platform (or, for the water lift, in the gap before it).
enum Piece : unsigned {
  kNone = 0,
  kFlag = 1 << 0,        // a checkpoint flag near the platform's start
  kTrap = 1 << 1,        // a low "trap" bar across the middle: jump it
  kCoins = 1 << 2,       // three coins along the middle
  kTrampoline = 1 << 3,  // a "b5" pad at the far end: the next platform is high above
  kWaterLift = 1 << 4,   // a "WaterUp" column fills the gap before this platform
  kGuide = 1 << 5,       // the flag guide's trigger
  kFinish = 1 << 6,      // the finish and the portal back to the start
  kShuttle = 1 << 7,     // a moving block ferries the character over the gap before this one
};

// One platform of the course, placed from the end of the one before: `turn` turns the path by
// 90 degrees (+1 or -1) first, `gap` is the jump along the path, `rise` the height change,
// `side` a shift across the path.
struct Leg {
  int turn;
  float gap;
  float rise;
  float side;
  float length;
  float width;
  unsigned pieces;
};

// Straight ahead, then the long way: jumps, trampolines, a water lift and a moving block, pits
// to fall in.
constexpr Leg kParkourLegs[] = {
    {0, 0, 0, 0, 8, 5, kFlag | kGuide},
    {0, 1.5f, 0, 0, 5, 3, kCoins},
    {0, 2.0f, 0.5f, 1, 4, 3, kFlag},
    {0, 1.8f, 0, -1.5f, 4, 2.5f, kNone},
    {0, 1.6f, -0.5f, 0, 9, 3, kTrap | kCoins},
    {0, 1.5f, 1.0f, 0, 4, 3, kFlag},
    {0, 2.2f, 0, 1, 4, 2, kNone},
    {0, 2.2f, 0, -1, 4, 2, kCoins},
    {0, 1.5f, 0.5f, 0, 6, 4, kFlag | kTrampoline},
    {0, 1.5f, 6, 0, 5, 4, kCoins},
    {0, 1.5f, 0, 0, 9, 3, kFlag | kTrap},
    {0, 1.2f, -1, 0, 5, 2, kNone},
    {0, 2.0f, 0, 1.5f, 4, 2, kCoins},
    {0, 1.5f, 0.5f, 0, 5, 4, kFlag},
    {0, 1.5f, 5, 0, 5, 4, kWaterLift | kCoins},
    {0, 2.0f, 0, 0, 4, 3, kFlag},
    {0, 5.0f, 0, 0, 8, 3, kShuttle | kCoins},
    {0, 2.4f, 0, 0, 3, 2, kNone},
    {0, 2.0f, 1.0f, -1, 3, 2, kNone},
    {0, 1.5f, 0, 0, 9, 3, kFlag | kTrap},
    {0, 1.0f, -2, 0, 6, 3, kCoins},
    {0, 2.2f, 0.5f, 0, 4, 3, kFlag},
    {0, 2.0f, 0, 1.5f, 4, 2, kNone},
    {0, 2.0f, 0, -1.5f, 4, 2, kCoins},
    {0, 1.6f, 0.5f, 0, 9, 3, kFlag | kTrap},
    {0, 1.5f, 0, 0, 5, 4, kFlag | kTrampoline},
    {0, 1.5f, 7, 0, 5, 4, kCoins},
    {0, 2.2f, 0, 0, 4, 3, kFlag},
    {0, 2.0f, 0.8f, 1, 3, 2, kNone},
    {0, 2.0f, 0.8f, -1, 3, 2, kCoins},
    {0, 1.5f, 0, 0, 5, 3, kFlag},
    {0, 2.0f, 0, 0, 10, 6, kFinish},
};

// A square spiral that widens as it climbs around a pillar.
constexpr Leg kTowerLegs[] = {
    {0, 0, 0, 0, 6, 5, kFlag | kGuide},
    {0, 1.5f, 0.8f, 0, 3, 2.5f, kCoins},
    {0, 1.5f, 0.8f, 0, 3, 2.5f, kNone},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 1.8f, 0.8f, 0, 3, 2.5f, kNone},
    {0, 1.8f, 0.8f, 0, 3, 2.5f, kCoins},
    {1, 1.5f, 0.8f, 0, 6, 3, kFlag | kTrampoline},
    {0, 1.5f, 6, 0, 5, 3, kCoins},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 2.0f, 0.5f, 0, 3, 2, kNone},
    {0, 1.6f, 0.5f, 0, 9, 3, kTrap},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 1.8f, 0.8f, 0, 3, 2, kCoins},
    {0, 1.5f, 5, 0, 4, 3, kWaterLift},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 2.0f, 0.8f, 0, 3, 2, kNone},
    {0, 2.0f, 0.8f, 0, 3, 2, kCoins},
    {1, 1.5f, 0.8f, 0, 9, 3, kFlag | kTrap},
    {0, 1.5f, 0.5f, 0, 5, 4, kTrampoline},
    {0, 1.5f, 6, 0, 4, 3, kCoins},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 2.0f, 0.8f, 0, 3, 2, kNone},
    {0, 2.0f, 0.8f, 0, 3, 2, kNone},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 1.8f, 0.8f, 0, 3, 2, kCoins},
    {0, 1.5f, 5, 0, 4, 3, kWaterLift | kFlag},
    {1, 1.5f, 0.8f, 0, 4, 3, kFlag},
    {0, 2.0f, 0.8f, 0, 3, 2, kNone},
    {0, 2.0f, 0.8f, 0, 9, 3, kFlag | kTrap},
    {1, 2.0f, 0.5f, 0, 8, 6, kFinish},
};

struct CourseLayout {
  const char* title;  // text key
  const char* key;
  const Leg* legs;
  size_t legCount;
  Color sky;
  bool pillar;  // the tower's core
};

CourseLayout LayoutFor(int mode) {
  if (mode == kParkourCourseMode)
    return {
        "mode.parkour",          ProfileKeys::kScalePosParkour, kParkourLegs,
        std::size(kParkourLegs), {0.5f, 0.75f, 0.98f, 1},       false,
    };
  return {
      "mode.tower",          ProfileKeys::kScalePosTower, kTowerLegs,
      std::size(kTowerLegs), {0.62f, 0.6f, 0.9f, 1},      true,
  };
}

// The path's four headings; turning +1 goes from +z to +x and on round.
Vector3 Heading(int index) {
  constexpr std::array<Vector3, 4> kHeadings = {Vector3{0, 0, 1}, Vector3{1, 0, 0},
                                                Vector3{0, 0, -1}, Vector3{-1, 0, 0}};
  return kHeadings[static_cast<size_t>(((index % 4) + 4) % 4)];
}

// Lays the legs out one after another and puts their pieces under the course's parents.
class LegLayer {
 public:
  LegLayer(App& app, GameObject* world) : app_(app) {
    platforms_ = app.CreateObject("Platforms", world);
    flags_ = app.CreateObject("Flags", world);
    hazards_ = app.CreateObject("Hazards", world);
    markers_ = app.CreateObject("RespawnPoints", world);
    coins_ = app.CreateObject("Coins", world);
    lifts_ = app.CreateObject("Lifts", world);
  }

  GameObject* flags() const { return flags_; }

  // A core in the middle of the course, as thick as the platforms around it leave room for.
  void Pillar(Color color) {
    if (count_ == 0) return;
    Vector3 middle;
    for (const Rect& r : rects_) middle = middle + r.centre;
    middle = middle * (1.0f / static_cast<float>(rects_.size()));
    float room = 1e9f;
    for (const Rect& r : rects_) {
      const float dx = std::max(0.0f, std::abs(middle.x - r.centre.x) - r.half.x);
      const float dz = std::max(0.0f, std::abs(middle.z - r.centre.z) - r.half.z);
      room = std::min(room, std::hypot(dx, dz));
    }
    const float radius = std::min(2.5f, room - 0.5f);
    if (radius < 0.5f) return;
    const float height = top_ + 4 - kCourseTop;
    Prop(app_, platforms_->parent(), "Pillar", PrimitiveType::Cylinder,
         {middle.x, kCourseTop - 2 + height * 0.5f, middle.z},
         {radius * 2, height * 0.5f, radius * 2}, color);
  }

  void Add(const Leg& leg) {
    const bool first = count_ == 0;
    Vector3 edge = end_;
    if (leg.turn != 0 && !first) {
      // Leave from the side of the last platform, at its far end.
      const Vector3 old = Heading(heading_);
      heading_ += leg.turn;
      edge =
          centre_ + old * (length_ * 0.5f - leg.width * 0.5f) + Heading(heading_) * width_ * 0.5f;
    }
    const Vector3 dir = Heading(heading_);
    const Vector3 across{dir.z, 0, -dir.x};
    const float lowTop = first ? kCourseTop : std::min(top_, top_ + leg.rise);
    const float previousTop = top_;
    top_ = first ? kCourseTop : top_ + leg.rise;
    Vector3 start = first ? Vector3{0, 0, -leg.length * 0.5f} : edge + dir * leg.gap;
    start = start + across * leg.side;
    start.y = top_;
    centre_ = start + dir * (leg.length * 0.5f);
    length_ = leg.length;
    width_ = leg.width;

    const bool alongX = dir.x != 0;
    const Vector3 size = alongX ? Vector3{leg.length, kPlatformThickness, leg.width}
                                : Vector3{leg.width, kPlatformThickness, leg.length};
    rects_.push_back({centre_, size * 0.5f});
    Block(app_, platforms_, "Platform" + std::to_string(count_),
          centre_ - Vector3{0, kPlatformThickness * 0.5f, 0}, size,
          count_ % 2 == 0 ? kStep : kStepAlt);

    if (!first && leg.gap > 0) Gap(edge, dir, leg, previousTop, lowTop);
    Pieces(leg, start, dir, alongX);
    end_ = centre_ + dir * (leg.length * 0.5f);
    ++count_;
  }

 private:
  // Across the path, `along` deep and `high` tall: the size of a box that spans a platform.
  static Vector3 Across(bool alongX, float width, float high, float along) {
    return alongX ? Vector3{along, high, width} : Vector3{width, high, along};
  }

  void Marker(const std::string& name, Vector3 at) {
    GameObject* m = app_.CreateObject(name, markers_);
    m->SetTag(Tags::kRespawnMarker);
    m->transform().SetLocalPosition(at + Vector3{0, 0.1f, 0});
  }

  void Gap(Vector3 edge, Vector3 dir, const Leg& leg, float previousTop, float lowTop) {
    const bool alongX = dir.x != 0;
    const std::string n = std::to_string(count_);
    const Vector3 mid = edge + dir * (leg.gap * 0.5f) + Vector3{dir.z, 0, -dir.x} * leg.side * 0.5f;
    // The pit: a fall in it stops the character and brings it back to the take-off point.
    CourseKit::Trigger(
        app_, hazards_, "Pit" + n, Tags::kFall, {mid.x, lowTop - kFallTriggerDepth, mid.z},
        Across(alongX, leg.width + std::abs(leg.side) + 2, 0.5f, leg.gap), {}, false);
    Vector3 takeOff = edge - dir * 0.3f;
    takeOff.y = previousTop;
    Marker("Resp" + n, takeOff);
    if (leg.pieces & kShuttle) Shuttle(edge, dir, leg, previousTop);
    if (leg.pieces & kWaterLift) {
      // Tagged, so the walking ray lets the character step in; it rises until it clears the
      // platform ahead.
      const float bottom = previousTop - 0.5f;
      const float top = top_ - 1;
      CourseKit::Trigger(app_, lifts_, "WaterUp", "WaterUp", {mid.x, (bottom + top) * 0.5f, mid.z},
                         Across(alongX, leg.width, top - bottom, leg.gap + 0.4f),
                         CourseKit::kWater);
    }
  }

  // A block flush with the take-off platform that shuttles to the landing edge and back.
  void Shuttle(Vector3 edge, Vector3 dir, const Leg& leg, float deckTop) {
    constexpr float kDeck = 2;
    constexpr float kClearance = 0.1f;  // between the block and the platforms at either end
    GameObject* blok = app_.CreateObject("Blok" + std::to_string(count_), lifts_);
    Vector3 from = edge + dir * (kDeck * 0.5f + kClearance);
    from.y = deckTop;
    blok->transform().SetLocalPosition(from);
    Block(app_, blok, "Deck", {0, -0.25f, 0}, {kDeck, 0.5f, kDeck}, kPadColor);
    // Over the deck, where a standing character's body is.
    CourseKit::Trigger(app_, blok, "Ride", Tags::kRide, {0, 0.5f, 0},
                       {kDeck - 0.1f, 1, kDeck - 0.1f}, {}, false);
    auto* mover = blok->AddComponent<MovingBlok>();
    mover->travel = dir * (leg.gap - kDeck - 2 * kClearance);
  }

  void Pieces(const Leg& leg, Vector3 start, Vector3 dir, bool alongX) {
    const std::string n = std::to_string(count_);
    const Vector3 floor = centre_;
    if (leg.pieces & kFlag) {
      GameObject* flag =
          CourseKit::Flag(app_, flags_, "Flag" + std::to_string(flagCount_++), start + dir * 1.2f,
                          leg.width, CourseKit::FlagAnimation::Bool);
      if (alongX) flag->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    }
    if (leg.pieces & kGuide) {
      CourseKit::Trigger(app_, hazards_, "Guide", Tags::kGuide,
                         start + dir * 2.6f + Vector3{0, 1.5f, 0},
                         Across(alongX, leg.width, 3, 0.6f), {}, false);
    }
    if (leg.pieces & kTrap) {
      CourseKit::Trigger(app_, hazards_, "Trap" + n, Tags::kTrap, floor + Vector3{0, 0.2f, 0},
                         Across(alongX, leg.width, 0.4f, 0.6f), CourseKit::kTrap);
      Marker("RespTrap" + n, floor - dir * 1.3f);
    }
    if (leg.pieces & kCoins) {
      for (int i = -1; i <= 1; ++i)
        CourseKit::Coin(app_, coins_, "Coin" + n + "_" + std::to_string(i + 1),
                        floor + dir * (static_cast<float>(i) * leg.length * 0.25f));
    }
    if (leg.pieces & kTrampoline) {
      const Vector3 pad = floor + dir * (leg.length * 0.5f - 0.9f);
      CourseKit::Trigger(app_, lifts_, "Trampoline" + n, Tags::kTrampoline,
                         pad + Vector3{0, 0.15f, 0}, {1.4f, 0.3f, 1.4f}, kPadColor);
    }
    if (leg.pieces & kFinish) Finish(floor, dir, alongX);
  }

  void Finish(Vector3 floor, Vector3 dir, bool alongX) {
    // Tagged, so the walking ray lets the character walk through; the name is what counts.
    CourseKit::Trigger(app_, hazards_, "Finish", Tags::kCourseFinish, floor + Vector3{0, 1.5f, 0},
                       Across(alongX, width_, 3, 0.4f), CourseKit::kFinish);
    CourseKit::Sign(app_, hazards_, GameText(app_, "course.finish"), floor + Vector3{0, 0.5f, 0});
    // The way back to the start, for one more run.
    BuildPortalGate(app_, hazards_, "99", "Start", GameText(app_, "course.start"),
                    floor + dir * (length_ * 0.5f - 1.2f), alongX ? 90 : 0, {0.6f, 0.4f, 1, 1});
  }

  struct Rect {
    Vector3 centre;
    Vector3 half;
  };

  App& app_;
  std::vector<Rect> rects_;
  GameObject* platforms_;
  GameObject* flags_;
  GameObject* hazards_;
  GameObject* markers_;
  GameObject* coins_;
  GameObject* lifts_;
  int count_ = 0;
  int flagCount_ = 0;
  int heading_ = 0;
  float top_ = kCourseTop;
  float length_ = 0;
  float width_ = 0;
  Vector3 centre_;
  Vector3 end_;
};

GameObject* BuildCameraAndLight(App& app, Vector3 lookAt) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition(lookAt + Vector3{0, 3, -6});
  cameraObject->transform().LookAt(lookAt);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  camera->SetFarClipPlane(250);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  return cameraObject;
}

}  // namespace

void BuildParkourCourseScene(App& app, int mode) {
  if (mode != kParkourCourseMode && mode != kTowerCourseMode) {
    app.log().Error("BuildParkourCourseScene: mode " + std::to_string(mode) +
                    " is no parkour course (9 or 10)");
    return;
  }
  const CourseLayout layout = LayoutFor(mode);
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = layout.sky;
  look.skyHorizonColor = {0.92f, 0.95f, 1, 1};
  look.fog = true;
  look.fogColor = {0.85f, 0.9f, 1, 1};
  look.fogMode = FogMode::Linear;
  look.fogStartDistance = 50;
  look.fogEndDistance = 160;

  GameObject* world = app.CreateObject("World");
  LegLayer course(app, world);
  for (size_t i = 0; i < layout.legCount; ++i) course.Add(layout.legs[i]);
  if (layout.pillar) course.Pillar(kPillar);

  GameObject* cameraObject = BuildCameraAndLight(app, {0, kCourseTop + 1, 0});
  SoundController2* bank = SoundController2::Build(app, cameraObject);

  GameObject* canvas = app.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  // No lobby shows the walking buttons here: they are there from the start.
  WalkControls controls = BuildWalkControls(app, canvas);
  controls.jump->gameObject().SetActive(true);
  controls.emotionsPanel->SetActive(true);
  ScenePieces::WireJumpWithoutLobby(*controls.jump);
  // The course's name on a plate: the pale course pieces behind it would swallow white text.
  UiBacking(app, canvas, "RoomNamePlate", {0.5f, 1}, {0, -140}, {260, 40});
  Text* roomName = UiText(app, canvas, ObjectNames::kRoomName, {0.5f, 1}, {0, -140}, {600, 40},
                          GameText(app, layout.title), 26);
  ProgressBar* bar = CourseFrame::BuildProgressBarUi(app, canvas, course.flags(), layout.key);
  Text* coins = CourseKit::BuildCoinsText(app, canvas);
  CourseFrame::RegisterDroppedFlagTemplate(app);
  CourseFrame::BuildFlagPanel(app, canvas, *bar, CourseFrame::kDroppedFlagTemplate);
  CourseFrame::BuildExitButton(app, canvas, bar);
  GameObject* disconnect = CourseFrame::BuildDisconnectPanel(app, canvas);

  GameObject* registryObject = app.CreateObject("InitializationObjects");
  auto* registry = registryObject->AddComponent<InitializationObjects>();
  RegisterWalkControls(*registry, controls);
  registry->soundController2 = bank;
  registry->progressBar = bar;
  registry->textCoin = coins;

  GameObject* syncObject = app.CreateObject("SyncScreept1");
  auto* sync = syncObject->AddComponent<SyncScreept1>();
  sync->levelId = mode;
  sync->roomName = roomName;
  sync->panelDisconnect = disconnect;
  auto* spawner = syncObject->AddComponent<SpawnPersParkour1>();
  spawner->pers = kHubCharacterTemplate;
  spawner->flagsParent = course.flags();
  spawner->nameScale = layout.key;
  spawner->textCoin = coins;
  spawner->fallD = 180;
}

}  // namespace romp::game
