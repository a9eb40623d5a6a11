#include "game/levels/zigzag/ZigZagCourse.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/zigzag/ZigZagController.h"
#include "game/levels/zigzag/ZigZagPath.h"
#include "game/match/SpawnPlayers1.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using ZigZagPath::Segment;

// The two headings in two tones, so a player reads each corner from afar.
constexpr Color kAlongX{0.93f, 0.86f, 0.68f, 1};
constexpr Color kAlongZ{0.82f, 0.72f, 0.55f, 1};
constexpr Color kSea{0.18f, 0.42f, 0.72f, 1};
constexpr float kSeaDepth = 18;  // below the path: scenery only, nothing to stand on
constexpr float kSeaMargin = 80;
constexpr float kGateHeight = 1.6f;
constexpr float kGateDepth = 0.3f;  // along the run
constexpr float kDiscSize = 0.9f;
constexpr float kDiscRise = 0.65f;
// Spawns keep close to the centre line of the first run (the spawner's rule draws x and z).
constexpr float kSpawnSpread = 0.25f;
// Along the first run: 1.5 to 4 units from its start, so 8 to 10.5 units before its corner.
constexpr float kSpawnFromStart = 1.5f;
constexpr float kSpawnToStart = 4;
constexpr const char* kHint = "level.turnHint";

// A run's slab: its corner square at the end belongs to it, the one at its start to the run
// before (the first run's start square is its own), so slabs meet without overlapping.
void Slab(App& app, GameObject* parent, const Segment& run, size_t index) {
  const float half = ZigZagPath::kWidth * 0.5f;
  const Vector3 h = ZigZagPath::Heading(run.alongZ);
  const Vector3 from = run.from + h * (index == 0 ? -half : half);
  const Vector3 to = run.to + h * half;
  const float along = (to - from).Magnitude();
  const Vector3 size = run.alongZ ? Vector3{ZigZagPath::kWidth, ZigZagPath::kThickness, along}
                                  : Vector3{along, ZigZagPath::kThickness, ZigZagPath::kWidth};
  const Vector3 centre = (from + to) * 0.5f - Vector3{0, ZigZagPath::kThickness * 0.5f, 0};
  // The first run is where the characters start: the level's start area.
  std::string name = index == 0 ? "StartArea" : "Run" + std::to_string(index);
  SceneKit::Block(app, parent, std::move(name), centre, size, run.alongZ ? kAlongZ : kAlongX);
}

// A gate across the middle of a run: an invisible "score" trigger the runner passes through,
// shown by a gold disc standing in the lane, facing the runner.
void Gate(App& app, GameObject* parent, const Segment& run, size_t index) {
  const Vector3 size = run.alongZ ? Vector3{ZigZagPath::kWidth, kGateHeight, kGateDepth}
                                  : Vector3{kGateDepth, kGateHeight, ZigZagPath::kWidth};
  GameObject* gate =
      CourseKit::Trigger(app, parent, "Gate" + std::to_string(index), Tags::kScore,
                         run.middle() + Vector3{0, kGateHeight * 0.5f, 0}, size, {}, false);
  MeshRenderer* disc = SceneKit::Prop(app, gate, "Disc", PrimitiveType::Cylinder,
                                      {0, kDiscRise - kGateHeight * 0.5f, 0},
                                      {kDiscSize, 0.04f, kDiscSize}, CourseKit::kScore);
  disc->transform().SetLocalRotation(run.alongZ ? Quaternion::Euler(90, 0, 0)
                                                : Quaternion::Euler(0, 0, 90));
}

void Sea(App& app, GameObject* parent, const std::vector<Segment>& runs) {
  Vector3 low = runs.front().from, high = runs.front().from;
  for (const Segment& r : runs) {
    low = {std::min(low.x, r.to.x), 0, std::min(low.z, r.to.z)};
    high = {std::max(high.x, r.to.x), 0, std::max(high.z, r.to.z)};
  }
  const Vector3 size = high - low + Vector3{2 * kSeaMargin, 1, 2 * kSeaMargin};
  SceneKit::Prop(app, parent, "Sea", PrimitiveType::Box,
                 (low + high) * 0.5f - Vector3{0, kSeaDepth, 0}, size, kSea);
}

}  // namespace

void BuildZigZagCourse(LevelSceneParts& parts) {
  App& app = parts.app;
  GameObject* course = app.CreateObject("ZigZagCourse", parts.world);
  GameObject* path = app.CreateObject("ZigZagPath", course);
  GameObject* gates = app.CreateObject("ScoreGates", course);
  const std::vector<Segment> runs = ZigZagPath::Layout();
  for (size_t i = 0; i < runs.size(); ++i) {
    Slab(app, path, runs[i], i);
    if (ZigZagPath::HasGate(runs[i], i)) Gate(app, gates, runs[i], i);
  }
  Sea(app, course, runs);

  // Every character starts on the first run, heading down it (-x).
  if (SpawnPlayers1* spawner = parts.spawner) {
    spawner->minX = ZigZagPath::kStart.x - kSpawnToStart;
    spawner->maxX = ZigZagPath::kStart.x - kSpawnFromStart;
    spawner->minZ = ZigZagPath::kStart.z - kSpawnSpread;
    spawner->maxZ = ZigZagPath::kStart.z + kSpawnSpread;
  }
  if (parts.training) parts.training->SetText(GameText(app, kHint));
}

void AddZigZagController(GameObject& character, PlayerController_1& shell) {
  auto* runner = character.AddComponent<ZigZagController>();
  if (auto* anim = character.GetComponent<Animator>()) {
    anim->AddParameter(ZigZagController::kLeft, AnimatorParameterType::Trigger);
    anim->AddParameter(ZigZagController::kRight, AnimatorParameterType::Trigger);
    anim->AddParameter(ZigZagController::kStoit, AnimatorParameterType::Bool);
    runner->anim = anim;
  }
  shell.zigZagController = runner;
}

}  // namespace romp::game
