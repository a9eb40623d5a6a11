/*
 * Lays out the static parts around the tile grid and adds the two components that run the duel.
 * Platform positions are derived from the constants of Mechanics_SpawnFloor, so a change to tile
 * size or gap moves the platforms, the finish and the spawn area with it.
 */
#include "game/duels/fallfloor/FallFloorDuel.h"

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/fallfloor/Mechanics_SpawnFloor.h"
#include "game/duels/fallfloor/Spaawn_FallFloor.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"

namespace romp::game {

namespace {

using Floor = Mechanics_SpawnFloor;

constexpr float kTop = Floor::kTop;
constexpr float kWidth = 2 * Floor::kTileWidth + Floor::kTileGap;
// 1.4 - 1.05 - 0.3 = 0.05, one gap before the near edge of row 0.
constexpr float kStartEnd = Floor::kFirstRowZ - Floor::kTileDepth * 0.5f - Floor::kTileGap;
// The 6 is the index of the last of seven rows: 1.4 + 6 * 2.4 + 1.05 = 16.85, so the end platform
// starts at 17.15.
constexpr float kLastRowEnd =
    Floor::kFirstRowZ + 6 * (Floor::kTileDepth + Floor::kTileGap) + Floor::kTileDepth * 0.5f;
constexpr float kEndStart = kLastRowEnd + Floor::kTileGap;
constexpr float kEndLength = 6;
constexpr Color kStone{0.55f, 0.55f, 0.6f, 1};
constexpr Color kGate{0.3f, 0.95f, 0.45f, 0.55f};

void Platform(App& app, GameObject* arena, const char* name, float z0, float z1) {
  // The block is 2 high and centred 1 below kTop, which puts its upper face level with the tiles.
  SceneKit::Block(app, arena, name, {0, kTop - 1, (z0 + z1) * 0.5f}, {kWidth, 2, z1 - z0}, kStone);
}

}  // namespace

void BuildFallFloorDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* arena = app.CreateObject("FallFloorArena", parts.block);
  Platform(app, arena, "StartPlatform", kStartEnd - 6, kStartEnd);
  Platform(app, arena, "EndPlatform", kEndStart, kEndStart + kEndLength);
  CourseKit::Trigger(app, arena, "FallFloorFinish", Tags::kFinish,
                     {0, kTop + 1, kEndStart + kEndLength * 0.5f}, {kWidth, 2, 1.2f}, kGate);
  // The water far below: scenery the tiles fall into.
  SceneKit::Block(app, arena, "Water", {0, kTop - 20, 8}, {60, 1, 60}, {0.15f, 0.35f, 0.6f, 1},
                  false);

  app.CreateObject("FallFloor", parts.block)->AddComponent<Mechanics_SpawnFloor>();
  auto* spawn = app.CreateObject("FallFloorSpawn", parts.block)->AddComponent<Spaawn_FallFloor>();
  spawn->x[0] = -1.5f;
  spawn->x[1] = 1.5f;
  // z from -4.95 to -2.95, inside the start platform's -5.95 to 0.05.
  spawn->z[0] = kStartEnd - 5;
  spawn->z[1] = kStartEnd - 3;
  spawn->y = kTop + 1;
}

}  // namespace romp::game
