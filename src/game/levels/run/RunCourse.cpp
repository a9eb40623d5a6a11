#include "game/levels/run/RunCourse.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/kit/SceneKit.h"
#include "game/match/RunFinishBanner.h"
#include "game/match/SpawnPlayers1.h"
#include "game/obstacles/CourseBuilder.h"
#include "game/obstacles/CourseSections.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

constexpr float kGroundStart = -8;
constexpr float kFirstRowZ = 2;
constexpr float kRowSpacing = 3;
// Rows hang a little above the ground: the runner's transform is at its feet.
constexpr float kRowHeight = 0.2f;
constexpr float kGridEnd = 64;
constexpr float kGateEvery = 12;
constexpr float kCourseLength = 2000;

}  // namespace

RunCourse BuildRunCourse(App& app) {
  RunCourse out;
  GameObject* root = app.CreateObject("RunCourse");
  CourseBuilder::Style style;
  style.width = RunCourse::kWidth;
  style.flags = CourseKit::FlagAnimation::Trigger;
  CourseBuilder c(app, root, style, kGroundStart, 0);

  GameObject* spawns = app.CreateObject("Spawns", root);
  for (int i = 0; i < RunCourse::kStartRows; ++i) {
    GameObject* row = app.CreateObject("Row" + std::to_string(i), spawns);
    row->transform().SetLocalPosition(
        {0, kRowHeight, kFirstRowZ + kRowSpacing * static_cast<float>(i)});
    out.rows.emplace_back(row);
  }
  out.startZ = kGroundStart;
  c.Sign("Run!");
  c.Run(kGridEnd - kGroundStart, kGateEvery);
  c.NamedSlab("StartArea");
  out.firstObstacleZ = c.z();

  // The sections with the heavy hammers come first, inside the window the runner switches
  // on at the start.
  BuildCourseSections(c, kCourseLength - 40);
  c.Sign("Finish");
  c.Finish(20);
  out.finishZ = c.z() - 1;
  return out;
}

void ConfigureRunSpawner(SpawnPlayers1& spawner) {
  spawner.minX = RunCourse::kLaneMinX;
  spawner.maxX = RunCourse::kLaneMaxX;
  spawner.minZ = 0;
  spawner.maxZ = 1;
}

void BuildRunFinishBanner(App& app, GameObject* canvas, float finishZ) {
  using namespace SceneKit;
  // In the middle of the view, clear of the table, the clock and the title above it.
  Image* plate = UiBacking(app, canvas, "RunFinish", {0.5f, 0.5f}, {0, 20}, {520, 150});
  GameObject* banner = &plate->gameObject();
  Text* title = UiText(app, banner, "Title", {0.5f, 1}, {0, -45}, {480, 70},
                       GameText(app, "level.finish"), 56);
  title->SetColor({1, 0.85f, 0.3f, 1});
  Text* follow = UiText(app, banner, "Following", {0.5f, 0}, {0, 35}, {480, 40}, "", 30);
  banner->SetActive(false);
  auto* watcher = app.CreateObject("RunFinishBanner")->AddComponent<RunFinishBanner>();
  watcher->finishZ = finishZ;
  watcher->banner = banner;
  watcher->followText = follow;
}

void RunCameraStart(Vector3& eye, Vector3& target) {
  // On the +x side looking back across the course, +z (the run) goes to the right.
  eye = {9, kRowHeight + 2.6f, kFirstRowZ - 0.1f};
  target = {0, 0.6f, kFirstRowZ + 5};
}

}  // namespace romp::game
