#include "game/levels/LevelScene.h"

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/LevelCourses.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/jump/JumpLevel.h"
#include "game/levels/run/RunCourse.h"
#include "game/levels/spider/SpiderCourse.h"
#include "game/match/LevelFinishHook.h"
#include "game/match/LevelScoring.h"
#include "game/match/LvLJumpAnimationStart.h"
#include "game/match/SpawnPlayers1.h"
#include "game/match/SyncScreept1.h"
#include "game/match/SynchronizationTime.h"
#include "game/match/TimerClock1.h"
#include "game/match/TrainingInStartLevel.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/RenderSettings.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kFloor{0.55f, 0.75f, 0.5f, 1};
constexpr Color kStart{0.85f, 0.82f, 0.7f, 1};
constexpr Color kGate{1, 0.85f, 0.2f, 0.6f};
constexpr Color kTrap{0.9f, 0.2f, 0.2f, 1};
constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kButton{0.22f, 0.5f, 0.95f, 1};
constexpr int kLiveRows = 4;
constexpr int kFinishRows = 8;
// The runner runs by itself: the hint says how to jump and how to hold it.
constexpr const char* kRunHint = "level.runHint";
// Numbers the events name the scene's synchronised objects by, the same on every client.
constexpr int kDecorClockNumber = 1;
constexpr int kJumpPadNumber = 2;
constexpr float kPlacePopupSeconds = 2;   // how long "You're first!" stays up
constexpr float kPickupsAfterGates = 26;  // past the gates and the trap

struct LevelLayout {
  float floorTop = 0;   // top of the start area
  Vector3 floorCentre;  // centre of the start area at its top
  Vector3 floorSize;
};

// The start area sits under the spawn ranges of the level's spawn rule, so the character
// lands on it and stands.
LevelLayout LayoutFor(int levelId) {
  switch (levelId) {
    case Modes::kFly:
      return {1.0f, {0, 1.0f, 6}, {6, 1, 16}};
    case Modes::kTurn:
      return {0, {3.5f, 0, 6}, {8, 1, 16}};
    case Modes::kJump:
      return {-1.5f, {3.75f, -1.5f, 6}, {6, 1, 16}};
    case Modes::kRun:
      return {0, {3.5f, 0, 24}, {10, 1, 56}};
    case Modes::kDash:
      return {1.0f, {0, 1.0f, 4}, {8, 1, 14}};
    default:
      return {-1.5f, {3.5f, -1.5f, 6}, {8, 1, 16}};
  }
}

GameObject* Trigger(App& app, GameObject* parent, std::string name, const char* tag,
                    Vector3 position, Vector3 size, Color color) {
  GameObject* o = Block(app, parent, std::move(name), position, size, color);
  o->GetComponent<BoxCollider>()->SetIsTrigger(true);
  o->SetTag(tag);
  return o;
}

struct World {
  ObjectRef<GameObject> root;  // "World"
  std::vector<ObjectRef<GameObject>> rows;
  float finishZ = 0;  // the obstacle run's end wall
};

World BuildWorld(App& app, int levelId) {
  World out;
  // The obstacle run is a course of its own from the start line on.
  if (levelId == Modes::kRun) {
    RunCourse course = BuildRunCourse(app);
    out.rows = course.rows;
    out.finishZ = course.finishZ;
    return out;
  }
  GameObject* world = app.CreateObject("World");
  out.root = world;
  // A level with a builder of its own lays its course once the frame stands.
  if (CourseBuilderOf(levelId)) return out;
  LevelLayout layout = LayoutFor(levelId);
  Block(app, world, "StartArea", layout.floorCentre - Vector3{0, 0.5f, 0}, layout.floorSize,
        kStart);
  Block(app, world, "Floor", {layout.floorCentre.x, layout.floorTop - 2.5f, 40}, {30, 1, 120},
        kFloor);
  // Score gates ahead of the start, then a trap: a level's course is built on top of this.
  GameObject* gates = app.CreateObject("ScoreGates", world);
  const float gateZ = layout.floorCentre.z + layout.floorSize.z * 0.5f + 4;
  for (int i = 0; i < 3; ++i) {
    Trigger(app, gates, "Score" + std::to_string(i), Tags::kScore,
            {layout.floorCentre.x, layout.floorTop + 1.5f, gateZ + 6.0f * static_cast<float>(i)},
            {4, 3, 0.4f}, kGate);
  }
  Trigger(app, world, "Trap", Tags::kTrap,
          {layout.floorCentre.x, layout.floorTop - 1.8f, gateZ + 20}, {6, 0.4f, 3}, kTrap);
  // Pickups along the floor past the trap, where the ray meets it.
  ScenePieces::PlaceScorePickups(
      app, world, {layout.floorCentre.x, layout.floorTop, gateZ + kPickupsAfterGates});

  // A bouncing pad beside the start: its animation starts at a random moment on the host and
  // the others start theirs with it.
  GameObject* pad = Block(app, world, "JumpPad",
                          layout.floorCentre + Vector3{layout.floorSize.x * 0.5f + 1.5f, 0.2f, 0},
                          {1.5f, 0.4f, 1.5f}, {0.3f, 0.6f, 1, 1});
  auto* padAnimator = pad->AddComponent<Animator>();
  padAnimator->AddParameter("Start", AnimatorParameterType::Bool);
  AnimatorState bounce;
  bounce.name = "Bounce";
  bounce.length = 1.5f;
  padAnimator->AddState(bounce);
  auto* padStart = pad->AddComponent<LvLJumpAnimationStart>();
  padStart->_animator = padAnimator;
  padStart->instantiationNumber = kJumpPadNumber;
  return out;
}

struct Frame {
  GameObject* tap = nullptr;
  Text* roomName = nullptr;
  Animator* clockAnimator = nullptr;
  Text* timerText = nullptr;
  GameObject* clockRight = nullptr;
  GameObject* clockLeft = nullptr;
  GameObject* finishPanel = nullptr;
  GameObject* disconnectPanel = nullptr;
  Button* backToMenu = nullptr;
  Button* rejoin = nullptr;
  Button* leave = nullptr;
  Text* training = nullptr;
};

void BuildClock(App& app, GameObject* canvas, Frame& f) {
  GameObject* clock = UiObject(app, canvas, "Clock", {0.5f, 1}, {0, -70}, {110, 110});
  f.clockAnimator = TriggerAnimator(*clock, "TriggerSrart");
  UiImage(app, clock, "ClockFace", {0.5f, 0.5f}, {0, 0}, {110, 110}, {1, 1, 1, 0.9f},
          SpriteShape::Circle);
  // Two half-dials: the right one turns away first, then the left one follows.
  Image* right = UiImage(app, clock, "ClockRight", {0.5f, 0.5f}, {0, 0}, {100, 100},
                         {0.95f, 0.45f, 0.2f, 1}, SpriteShape::Circle);
  right->SetFillMethod(FillMethod::Radial360);
  right->SetFillAmount(0.5f);
  Image* left = UiImage(app, clock, "ClockLeft", {0.5f, 0.5f}, {0, 0}, {100, 100},
                        {0.95f, 0.45f, 0.2f, 1}, SpriteShape::Circle);
  left->SetFillMethod(FillMethod::Radial360);
  left->SetFillAmount(0.5f);
  left->SetFillOrigin(2);
  f.clockRight = &right->gameObject();
  f.clockLeft = &left->gameObject();
  f.timerText = UiText(app, clock, "TimerText", {0.5f, 0.5f}, {0, 0}, {100, 60}, "60", 36);
  f.timerText->SetColor({0.1f, 0.1f, 0.15f, 1});
}

// A table's columns, left to right within a row: place, nickname, level points, total.
struct TableColumns {
  float width;
  float place[2], nickname[2], score[2], fullScore[2];  // left edge and width of each
};
constexpr TableColumns kLiveColumns{316, {6, 30}, {42, 154}, {200, 52}, {256, 54}};
constexpr TableColumns kFinishColumns{560, {10, 40}, {60, 280}, {350, 100}, {460, 90}};

// One row of a table: "Place", "Nickname", "Score", "FullScore", each in its column, so the
// heading and the rows line up and no two overlap.
GameObject* TableRow(App& app, GameObject* table, std::string name, float y, float height,
                     const TableColumns& c, float fontSize, const char* const (&captions)[4]) {
  GameObject* row = UiObject(app, table, std::move(name), {0.5f, 1}, {0, y}, {c.width, height});
  auto cell = [&](const char* cellName, const float(&x)[2], const char* caption, TextAnchor align) {
    UiText(app, row, cellName, {0, 0.5f}, {x[0] + x[1] * 0.5f, 0}, {x[1], height}, caption,
           fontSize, align);
  };
  cell("Place", c.place, captions[0], TextAnchor::MiddleCenter);
  cell("Nickname", c.nickname, captions[1], TextAnchor::MiddleLeft);
  cell("Score", c.score, captions[2], TextAnchor::MiddleCenter);
  cell("FullScore", c.fullScore, captions[3], TextAnchor::MiddleCenter);
  return row;
}

// The heading over a table's columns, in a quieter colour than the rows.
void TableHeading(App& app, GameObject* table, float y, const TableColumns& c, float fontSize) {
  const char* const captions[4] = {"#", GameText(app, "table.player").c_str(),
                                   GameText(app, "table.level").c_str(),
                                   GameText(app, "table.total").c_str()};
  GameObject* heading = TableRow(app, table, "Heading", y, fontSize + 8, c, fontSize, captions);
  for (const auto& cell : heading->children())
    cell->GetComponent<Text>()->SetColor({0.75f, 0.8f, 0.9f, 1});
}

void BuildLiveTable(App& app, GameObject* canvas) {
  static const char* const kEmpty[4] = {"", "", "", ""};
  // Below the leave button in the top left corner, on a plate so that it reads over the sky,
  // the ground and the runners.
  Image* plate =
      UiBacking(app, canvas, "ScoreTable", {0, 1}, {168, -183}, {kLiveColumns.width, 176});
  GameObject* table = &plate->gameObject();
  TableHeading(app, table, -16, kLiveColumns, 16);
  for (int r = 0; r < kLiveRows; ++r)
    TableRow(app, table, "Row" + std::to_string(r), -50.0f - 34.0f * static_cast<float>(r), 32,
             kLiveColumns, 20, kEmpty);
  // The local player's level points, top right.
  UiBacking(app, canvas, "PointsPlate", {1, 1}, {-85, -45}, {150, 70});
  UiText(app, canvas, "PointsCaption", {1, 1}, {-85, -22}, {140, 20}, GameText(app, "level.points"),
         16);
  UiText(app, canvas, "TextScore", {1, 1}, {-85, -55}, {140, 42}, "0", 34);
}

void BuildFinishPanel(App& app, GameObject* canvas, Frame& f) {
  static const char* const kEmpty[4] = {"", "", "", ""};
  // Under the clock, the title and the place popup, so they stay readable while it is open.
  Image* panel =
      UiImage(app, canvas, "PanelFinishLevel", {0.5f, 0.5f}, {0, -112}, {620, 450}, kPanel);
  f.finishPanel = &panel->gameObject();
  UiText(app, f.finishPanel, "Title", {0.5f, 1}, {0, -30}, {560, 44},
         GameText(app, "level.complete"), 34);
  TableHeading(app, f.finishPanel, -70, kFinishColumns, 20);
  for (int r = 0; r < kFinishRows; ++r)
    TableRow(app, f.finishPanel, "Row" + std::to_string(r), -102.0f - 34.0f * static_cast<float>(r),
             32, kFinishColumns, 24, kEmpty);
  UiText(app, f.finishPanel, "TextTime", {0.5f, 0}, {0, 65}, {560, 36}, "", 26);
  UiImage(app, f.finishPanel, "SkaleDownload", {0.5f, 0}, {-75, 25}, {0, 12}, {0.4f, 0.9f, 0.4f, 1},
          SpriteShape::Rect);
  f.finishPanel->SetActive(false);  // the countdown opens it
}

void BuildDisconnectPanel(App& app, GameObject* canvas, Frame& f) {
  Image* panel = UiImage(app, canvas, "PanelDisconnect", {0.5f, 0.5f}, {0, 0}, {520, 280}, kPanel);
  f.disconnectPanel = &panel->gameObject();
  UiText(app, f.disconnectPanel, "Title", {0.5f, 1}, {0, -60}, {480, 60},
         GameText(app, "level.connectionLost"), 32);
  f.backToMenu = UiButton(app, f.disconnectPanel, "ButtonBackToMenu", {0.5f, 0}, {-110, 70},
                          {200, 70}, GameText(app, "button.menu"), kButton);
  f.rejoin = UiButton(app, f.disconnectPanel, "ButtonRejoin", {0.5f, 0}, {110, 70}, {200, 70},
                      GameText(app, "level.rejoin"), {0.35f, 0.38f, 0.45f, 1});
  f.disconnectPanel->SetActive(false);
}

Frame BuildFrameUi(App& app, GameObject* canvas) {
  Frame f;
  // The prompt's child 0 is the players-in-room box, whose child 0 is its count.
  Text* tap = UiText(app, canvas, ObjectNames::kTapText, {0.5f, 0.3f}, {0, 0}, {700, 80}, "", 48);
  f.tap = &tap->gameObject();
  Image* box = UiImage(app, f.tap, "PersInRoom", {0.5f, 0}, {0, -40}, {160, 50}, {0, 0, 0, 0.4f});
  UiText(app, &box->gameObject(), "TextPersInRoom", {0.5f, 0.5f}, {0, 0}, {150, 46}, "", 30);

  UiText(app, canvas, ObjectNames::kWaitSec, {0.5f, 0.58f}, {0, 0}, {600, 90}, "", 55);
  UiBacking(app, canvas, "RoomNamePlate", {0.5f, 1}, {0, -150}, {440, 38});
  f.roomName = UiText(app, canvas, ObjectNames::kRoomName, {0.5f, 1}, {0, -150}, {420, 36}, "", 26);

  BuildClock(app, canvas, f);
  BuildLiveTable(app, canvas);

  GameObject* youPos = UiObject(app, canvas, ObjectNames::kYouPos, {0.5f, 1}, {0, -215}, {500, 64});
  Animator* placePopup = TriggerAnimator(*youPos, "YouNumber");
  UiText(app, youPos, "Text", {0.5f, 0.5f}, {0, 0}, {500, 64}, "", 40);
  ScenePieces::ClearTextAfterPopup(*youPos, *placePopup, "YouNumber", kPlacePopupSeconds);

  // The start-up hint hides with its plate.
  Image* hint = UiBacking(app, canvas, "Training", {0.5f, 0.45f}, {0, 0}, {560, 76});
  f.training = UiText(app, &hint->gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {540, 70},
                      GameText(app, "level.tapToJump"), 24);
  f.leave =
      UiButton(app, canvas, "ButtonLeave", {0, 1}, {60, -40}, {90, 60}, "X", {0.8f, 0.3f, 0.3f, 1});
  BuildFinishPanel(app, canvas, f);
  BuildDisconnectPanel(app, canvas, f);
  return f;
}

GameObject* CanvasObject(App& app) {
  GameObject* canvasObject = app.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  return canvasObject;
}

}  // namespace

const char* LevelSceneName(int levelId) {
  switch (levelId) {
    case Modes::kFly:
      return "LevelFly";
    case Modes::kTurn:
      return "LevelTurn";
    case Modes::kJump:
      return "LevelJump";
    case Modes::kGrab:
      return "LevelGrab";
    case Modes::kLeap:
      return "LevelLeap";
    case Modes::kRun:
      return "LevelRun";
    case Modes::kDash:
      return "LevelDash";
    default:
      return "Level";
  }
}

void BuildLevelScene(App& app, int levelId) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.45f, 0.7f, 0.98f, 1};
  look.skyHorizonColor = {0.9f, 0.95f, 1, 1};

  World world = BuildWorld(app, levelId);
  LevelLayout layout = LayoutFor(levelId);
  Vector3 eye = layout.floorCentre + Vector3{-6, 6, -8};
  Vector3 target = layout.floorCentre + Vector3{0, 0.5f, 2};
  if (levelId == Modes::kRun) RunCameraStart(eye, target);
  if (levelId == Modes::kJump) JumpCameraStart(eye, target);
  if (levelId == Modes::kGrab) SpiderCourse::CameraStart(eye, target);
  // The level character's camera moves the anchor "pos_cam" and turns the pivot "rot_cam"; the
  // camera starts at `eye` looking at `target` until the character takes over.
  CourseKit::BuildCourseCamera(app, eye, target);

  GameObject* canvas = CanvasObject(app);
  Frame f = BuildFrameUi(app, canvas);
  if (levelId == Modes::kRun) BuildRunFinishBanner(app, canvas, world.finishZ);

  // Component order matters: the synchroniser's scene start reads the clock before the
  // countdown shows it.
  GameObject* syncObject = app.CreateObject("SyncScreept1");
  auto* sync = syncObject->AddComponent<SyncScreept1>();
  sync->levelId = levelId;
  sync->roomName = f.roomName;
  sync->panelDisconnect = f.disconnectPanel;
  auto* clock = syncObject->AddComponent<TimerClock1>();
  clock->clockAnimator = f.clockAnimator;
  clock->timerText = f.timerText;
  clock->clockRight = f.clockRight;
  clock->clockLeft = f.clockLeft;
  clock->_syncScreept1 = sync;
  auto* spawner = syncObject->AddComponent<SpawnPlayers1>();
  spawner->player = kLevelCharacterTemplate;
  spawner->syncScreept1 = sync;
  spawner->spawns1 = world.rows;
  if (levelId == Modes::kRun) ConfigureRunSpawner(*spawner);

  // The finish panel starts inactive, so its hook sits on an active object and points at it.
  GameObject* finishHook = app.CreateObject("FinishPanelHook");
  finishHook->AddComponent<LevelFinishHook>()->panel = f.finishPanel;

  GameObject* decorClock = app.CreateObject("SynchronizationTime");
  decorClock->AddComponent<SynchronizationTime>()->instantiationNumber = kDecorClockNumber;

  if (levelId == Modes::kRun) f.training->SetText(GameText(app, kRunHint));
  f.training->gameObject().parent()->AddComponent<TrainingInStartLevel>()->textTraining =
      f.training;

  f.backToMenu->onClick.Bind(sync, "OnClickBackToMenu");
  f.rejoin->onClick.Bind(sync, "OnClickRejoinGame");
  f.leave->onClick.Bind(sync, "LeaveRoomButton");

  // The live table and the finish panel that pays the level's points.
  AttachLevelScoring(app);

  if (LevelCourseBuilder build = CourseBuilderOf(levelId)) {
    LevelSceneParts parts{app, levelId, world.root.Get(), canvas, syncObject, sync, spawner,
                          f.training};
    build(parts);
  }
}

}  // namespace romp::game
