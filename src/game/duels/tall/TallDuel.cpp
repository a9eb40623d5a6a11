/*
 * Builds the tall platforms duel's fixed scenery and sets up the two components that run it.
 * Positions come mostly from the TallPlatforms constants, so the finish, the crane and the
 * player's start follow the course if those change. The platforms themselves are not made here:
 * SpawnWorld_TallPlatforms receives their template names and lays them when enabled.
 */
#include "game/duels/tall/TallDuel.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/Tags.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/tall/SpawnPlayersTallPlatforms.h"
#include "game/duels/tall/SpawnWorld_TallPlatforms.h"
#include "game/duels/tall/TallPlatforms.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"

namespace romp::game {

namespace {

constexpr float kTop = TallPlatforms::kY;
// The first platform stands at kFirstZ itself, so the last is kCount - 1 steps on, the same point
// PlatformPoint(kCount) gives.
constexpr float kLastZ =
    TallPlatforms::kFirstZ + TallPlatforms::kStepZ * (TallPlatforms::kCount - 1);
constexpr Color kGate{0.3f, 0.95f, 0.45f, 0.55f};
constexpr Color kPost{0.95f, 0.95f, 0.95f, 1};
constexpr Color kCrane{0.95f, 0.7f, 0.1f, 1};

void BuildFinish(App& app, GameObject* arena) {
  // Half a platform's depth past the last platform's point, less 1. The gate is 2 high and centred
  // 1 above kTop, so it starts at platform level; the posts stand just outside its 4.4 width.
  const float z = kLastZ + TallPlatforms::kDepth * 0.5f - 1;
  CourseKit::Trigger(app, arena, "TallFinish", Tags::kFinish, {TallPlatforms::kX, kTop + 1, z},
                     {4.4f, 2, 1.2f}, kGate);
  for (float dx : {-2.3f, 2.3f})
    SceneKit::Block(app, arena, "FinishPost", {TallPlatforms::kX + dx, kTop + 1.5f, z},
                    {0.2f, 3, 0.2f}, kPost, false);
}

GameObject* BuildCrane(App& app, GameObject* arena) {
  // The crane's hook runs along the course above the platforms; laid so its own -y axis points
  // down the course (+z).
  GameObject* kran = SceneKit::Block(app, arena, "KranCube",
                                     {TallPlatforms::kX + 4, kTop + 9, TallPlatforms::kFirstZ - 6},
                                     {1.5f, 1.5f, 1.5f}, kCrane, false);
  // This turn makes the crane's up axis (0, 0, -1), so subtracting it in
  // SpawnWorld_TallPlatforms::Update moves the crane towards +z.
  kran->transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
  // The rail covers z 430 to 540, past the crane's stop at 532.5. Its 485 and 110 are plain
  // numbers, as are the ground's, and do not follow the TallPlatforms constants.
  SceneKit::Block(app, arena, "CraneRail", {TallPlatforms::kX + 4, kTop + 15, 485},
                  {0.6f, 0.6f, 110}, {0.4f, 0.4f, 0.45f, 1}, false);
  return kran;
}

}  // namespace

void BuildTallDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* arena = app.CreateObject("TallArena", parts.block);
  // Far below: the ground a fallen character lands on and stays, out of the run.
  SceneKit::Block(app, arena, "Ground", {TallPlatforms::kX, kTop - 40, 485}, {80, 1, 140},
                  {0.28f, 0.4f, 0.3f, 1});
  BuildFinish(app, arena);

  auto* world =
      app.CreateObject("TallWorld", parts.block)->AddComponent<SpawnWorld_TallPlatforms>();
  world->platform0 = TallPlatforms::Set0();
  world->platform1 = TallPlatforms::Set1();
  world->kranCube = BuildCrane(app, arena);

  auto* spawn =
      app.CreateObject("TallSpawn", parts.block)->AddComponent<SpawnPlayersTallPlatforms>();
  // The start area is 2 wide and 1 deep, from 3 to 2 before the first platform's point, and 1
  // above its top.
  spawn->x[0] = TallPlatforms::kX - 1;
  spawn->x[1] = TallPlatforms::kX + 1;
  spawn->z[0] = TallPlatforms::kFirstZ - 3;
  spawn->z[1] = TallPlatforms::kFirstZ - 2;
  spawn->y = kTop + 1;
}

// BuildTallDuel does not call this, so the caller must register the templates before the host lays
// the platforms.
void RegisterTallTemplates(App& app) { TallPlatforms::Register(app); }

}  // namespace romp::game
