#include "game/levels/flappy/FlyCourse.h"

#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/CameraControl.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/flappy/CreateWorld1.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "game/match/SpawnPlayers1.h"
#include "present/render/MeshRenderer.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kPerch{0.85f, 0.82f, 0.7f, 1};
constexpr Color kLava{0.85f, 0.3f, 0.08f, 1};
constexpr Color kHill{0.42f, 0.66f, 0.4f, 1};
constexpr Color kFarHill{0.55f, 0.72f, 0.62f, 1};
constexpr Color kCloud{1, 1, 1, 1};
constexpr Color kTrunk{0.45f, 0.3f, 0.18f, 1};
constexpr Color kLeaves{0.25f, 0.55f, 0.25f, 1};
// Flyers start standing on the perch: their spawn spots are (0, 1.58, 2 to 5).
constexpr float kPerchTop = 1.5f;
constexpr float kSpawnNear = 2;
constexpr float kSpawnFar = 5;
// The camera trails the flyer a little to its left and above the middle of the gaps.
constexpr Vector3 kCameraPlace{-1.6f, 1.2f, 0};
constexpr float kSceneryEvery = 36;

void BuildPerch(App& app, GameObject* world) {
  // Narrow, so the camera beside and behind the flyers never sits inside it.
  Block(app, world, "StartArea", {0, kPerchTop - 0.25f, 3.5f}, {1.2f, 0.5f, 9}, kPerch);
  Prop(app, world, "PerchPost", PrimitiveType::Box,
       {0, (kPerchTop + kFlyFloorTop) * 0.5f - 0.3f, 3.5f},
       {0.5f, kPerchTop - kFlyFloorTop - 0.5f, 0.5f}, {0.6f, 0.55f, 0.45f, 1});
}

// The floor (glowing lava) and the ceiling (unseen) kill a flyer that leaves the band.
void BuildEnds(App& app, GameObject* world) {
  const float mid = kFlyCourseLength * 0.5f - 20;
  CourseKit::Trigger(app, world, "EndFloor", Tags::kEnd, {0, kFlyFloorTop - 0.5f, mid},
                     {FlyObstacles::kWidth + 24, 1, kFlyCourseLength}, kLava);
  CourseKit::Trigger(app, world, "EndCeiling", Tags::kEnd, {0, kFlyCeiling + 0.5f, mid},
                     {FlyObstacles::kWidth + 24, 1, kFlyCourseLength}, {}, false);
}

// Hills, trees and clouds on both sides along the whole flight, so the pace reads.
void BuildScenery(App& app, GameObject* world) {
  GameObject* scenery = app.CreateObject("Scenery", world);
  for (int i = 0; static_cast<float>(i) * kSceneryEvery < kFlyCourseLength; ++i) {
    const float z = static_cast<float>(i) * kSceneryEvery - 10;
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    const float wobble = static_cast<float>((i * 7) % 5);
    Prop(app, scenery, "Hill", PrimitiveType::Sphere, {side * (22 + wobble), -9, z},
         {18, 10 + wobble, 22}, kHill);
    Prop(app, scenery, "FarHill", PrimitiveType::Sphere, {-side * (40 + wobble), -8, z + 12},
         {30, 18, 34}, kFarHill);
    Prop(app, scenery, "Trunk", PrimitiveType::Box, {side * (11 + wobble * 0.5f), -4, z + 6},
         {0.5f, 4, 0.5f}, kTrunk);
    Prop(app, scenery, "Leaves", PrimitiveType::Sphere, {side * (11 + wobble * 0.5f), -1.4f, z + 6},
         {2.4f, 2.4f, 2.4f}, kLeaves);
    Prop(app, scenery, "Cloud", PrimitiveType::Sphere,
         {-side * (9 + wobble), 12 + wobble * 0.4f, z + 18}, {5, 1.6f, 3}, kCloud);
  }
}

void BuildGenerator(App& app, GameObject* world) {
  auto* generator = app.CreateObject("CreateWorld1", world)->AddComponent<CreateWorld1>();
  generator->pregrada_easy = FlyObstacles::GapNames();
  generator->pregradi_20m = FlyObstacles::LongNames();
}

// The level camera keeps the anchor's x and y and trails 3.1 behind: put it where it sees the
// gaps ahead. The scene is still being built, so the anchor is looked for among every object.
void PlaceCamera(App& app) {
  app.scenes().VisitObjects([](GameObject& o) {
    if (o.name() != CameraControl::kAnchorName) return false;
    const Vector3 at = o.transform().position();
    o.transform().SetPosition({kCameraPlace.x, kCameraPlace.y, at.z});
    return true;
  });
}

}  // namespace

void BuildFlyCourse(LevelSceneParts& parts) {
  App& app = parts.app;
  BuildPerch(app, parts.world);
  BuildEnds(app, parts.world);
  BuildScenery(app, parts.world);
  BuildGenerator(app, parts.world);
  PlaceCamera(app);
  if (SpawnPlayers1* spawner = parts.spawner) {
    spawner->minZ = kSpawnNear;
    spawner->maxZ = kSpawnFar;
  }
  if (parts.training) parts.training->SetText(GameText(app, "level.flyHint"));
}

}  // namespace romp::game
