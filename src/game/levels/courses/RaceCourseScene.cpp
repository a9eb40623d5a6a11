#include "game/levels/courses/RaceCourseScene.h"

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/LevelCharacterTemplate.h"
#include "game/levels/SpawnPersNaProhojdenie.h"
#include "game/levels/courses/CourseFrame.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "game/obstacles/CourseBuilder.h"
#include "game/obstacles/CourseSections.h"
#include "present/render/Camera.h"
#include "present/render/RenderSettings.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr float kStartZ = -6;
constexpr float kCourseLength = 2000;
// The race is level 6 for the synchroniser, the cameras and the control shell.
constexpr int kRaceLevelId = 6;
constexpr Color kPadColor{0.95f, 0.95f, 1, 0.8f};

// The course itself: flag 0 at the start line, the save guide's trigger just after it, then
// the shared sections (with respawn points and "AnimOn" zones) and the finish line.
GameObject* BuildCourse(App& app) {
  GameObject* root = app.CreateObject("RaceCourse");
  CourseBuilder::Style style;
  style.flags = CourseKit::FlagAnimation::Bool;
  style.coins = true;
  style.animOnZones = true;
  style.respawnPoints = true;
  CourseBuilder c(app, root, style, kStartZ, 0);
  c.Run(-kStartZ, 0);
  c.Checkpoint();
  c.Sign(GameText(app, "course.raceHint"));
  c.Run(6, 3);
  c.Marker("Guide1", Tags::kGuide);
  c.Run(18, 3);
  BuildCourseSections(c, kCourseLength - 40);
  c.Run(6, 3);
  c.Sign(GameText(app, "course.finish"));
  c.Marker("FinishLine", Tags::kFinish);
  c.Finish(14);
  return c.saves();
}

// The two 3D buttons the touches' rays hit, in front of the camera (within the 3 units the
// rays reach), and the jump button on screen.
void BuildRunnerButtons(App& app, Camera& camera, GameObject* canvas) {
  GameObject* eye = &camera.gameObject();
  struct Pad {
    const char* name;
    float x;
    const char* arrow;
  };
  for (const Pad& pad : {Pad{ButtonsFullClicker::kButtonLeft, -1.15f, "<"},
                         Pad{ButtonsFullClicker::kButtonRight, 1.15f, ">"}}) {
    GameObject* button =
        Block(app, eye, pad.name, {pad.x, -0.6f, 1.5f}, {0.25f, 0.25f, 0.04f}, kPadColor);
    GameObject* arrow = app.CreateObject("Arrow", button);
    arrow->transform().SetLocalPosition({0, 0, -0.6f});
    auto* label = arrow->AddComponent<WorldLabel>();
    label->SetText(pad.arrow);
    label->SetCharacterSize(0.35f);
    label->SetColor({0.15f, 0.2f, 0.35f, 1});
  }
  GameObject* holder = app.CreateObject("ButtonsFullClicker");
  auto* clicker = holder->AddComponent<ButtonsFullClicker>();
  clicker->cam = &camera;
  Button* jump =
      UiButton(app, canvas, "ButtonJump", {1, 0}, {-110, 300}, {140, 140},
               GameText(app, "button.jump"), {0.22f, 0.5f, 0.95f, 0.85f}, SpriteShape::Circle);
  jump->onClick.Bind(clicker, "ButtonJump");
}

}  // namespace

void BuildRaceCourseScene(App& app) {
  RenderSettings& look = app.Get<RenderSettings>();
  look.skyColor = {0.45f, 0.7f, 0.98f, 1};
  look.skyHorizonColor = {0.9f, 0.95f, 1, 1};

  GameObject* saves = BuildCourse(app);
  // Beside the course on the +x side, looking across and ahead (the run goes to the right);
  // the race camera keeps the anchor level with the runner.
  Camera* camera = CourseKit::BuildCourseCamera(app, {9, 3, -0.1f}, {0, 0.8f, 5});
  GameObject* canvas = CourseKit::BuildCanvas(app);
  GameObject* tap = CourseKit::BuildTapPrompt(app, canvas);

  ProgressBar* bar = CourseFrame::BuildProgressBarUi(app, canvas, saves, ProfileKeys::kScalePosBet);
  CourseFrame::BuildFlagPanel(app, canvas, *bar, CourseFrame::kDroppedFlagTemplate);
  CourseKit::BuildCoinsText(app, canvas);
  CourseFrame::BuildExitButton(app, canvas, bar);
  GameObject* disconnect = CourseFrame::BuildDisconnectPanel(app, canvas);
  BuildRunnerButtons(app, *camera, canvas);

  GameObject* syncObject = app.CreateObject("SyncScreept1");
  auto* sync = syncObject->AddComponent<SyncScreept1>();
  sync->levelId = kRaceLevelId;
  sync->panelDisconnect = disconnect;
  sync->tapObj = tap;
  auto* spawner = syncObject->AddComponent<SpawnPersNaProhojdenie>();
  spawner->pers = kCourseRunnerTemplate;
  for (size_t i = 0; i < saves->childCount(); ++i) spawner->flags.emplace_back(saves->GetChild(i));
}

}  // namespace romp::game
