#include "game/levels/rebound/ReboundLevel.h"

#include <string>
#include <string_view>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/rebound/LvLReboundWorldCreate.h"
#include "game/levels/rebound/ReboundShaft.h"
#include "game/match/SpawnPlayers1.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace ReboundShaft;
using SceneKit::Block;

constexpr Color kFootWall{0.3f, 0.62f, 0.78f, 1};
constexpr Color kPillar{0.85f, 0.82f, 0.7f, 1};
constexpr Color kPit{0.16f, 0.1f, 0.12f, 1};
constexpr Color kSummit{0.62f, 0.78f, 0.52f, 1};
constexpr Color kSummitWall{0.95f, 0.75f, 0.3f, 1};
// The foot reaches this far below the first segment; the killing bottom lies at its floor.
constexpr float kFootDepth = 5;
constexpr float kPillarTop = 0;
constexpr float kPillarHalfWidth = 0.7f;
// The summit deck reaches this far beyond each wall; its own end walls turn the climber back.
constexpr float kDeckReach = 6;
constexpr float kSummitWallHeight = 8;
constexpr int kSummitGates = 3;
// The camera looks across the shaft from +x, so +z (the first push) is to the right.
constexpr float kCameraDistance = 10;
constexpr const char* kLeapHint = "level.leapHint";

// Below the first segment: walls down to the bottom, the pillar the climbers start on, and
// the bottom ("end") that kills whoever falls past the pillar.
void BuildFoot(App& app, GameObject* world) {
  GameObject* foot = app.CreateObject("ShaftFoot", world);
  const float footY = kFirstSegment.y - kFootDepth;
  foot->transform().SetLocalPosition({kFirstSegment.x, footY, 0});
  Walls(app, foot, kHalfWidth, kFootDepth, kFootWall);
  Block(app, foot, "StartArea", {0, (kPillarTop - footY) / 2, 0},
        {1.2f, kPillarTop - footY, 2 * kPillarHalfWidth}, kPillar);
  CourseKit::Trigger(app, foot, "ShaftBottom", Tags::kEnd, {0, 0.5f, 0},
                     {kDepth, 1, 2 * kHalfWidth}, kPit);
}

// Above the last segment: a deck on either side of the opening, walled at its ends, with a
// row of gates over it. A climber who makes it lands there, can hop on for the gates, and can
// drop back into the shaft; the level ends by its clock.
void BuildSummit(App& app, GameObject* world) {
  GameObject* summit = app.CreateObject("Summit", world);
  summit->transform().SetLocalPosition({kFirstSegment.x, kTopY, 0});
  const float outer = kHalfWidth + kWallThickness + kDeckReach;
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Block(app, summit, side > 0 ? "DeckPlus" : "DeckMinus",
          {0, -0.5f, s * (kHalfWidth + (kWallThickness + kDeckReach) / 2)},
          {kDepth, 1, kWallThickness + kDeckReach}, kSummit);
  }
  Walls(app, summit, outer, kSummitWallHeight, kSummitWall);
  for (int i = 0; i < kSummitGates; ++i)
    Gate(app, summit, "SummitGate" + std::to_string(i), 2.5f + 2.5f * static_cast<float>(i), outer);
  CourseKit::Sign(app, summit, "Top!", {0, 0, kHalfWidth + kWallThickness + kDeckReach / 2});
}

// The frame's camera rig, found among the roots of the scene being built (lookups by name see
// only objects that are already set up).
GameObject* SceneRoot(App& app, std::string_view name) {
  for (const auto& root : app.scenes().sceneRoots())
    if (root->name() == name) return root.get();
  return nullptr;
}

void PlaceCamera(App& app) {
  GameObject* anchor = SceneRoot(app, "pos_cam");
  Transform* pivotTransform = anchor ? anchor->transform().Find("rot_cam") : nullptr;
  GameObject* pivot = pivotTransform ? &pivotTransform->gameObject() : nullptr;
  if (!anchor || !pivot) {
    app.log().Warning("ReboundLevel: no camera rig");
    return;
  }
  anchor->transform().SetPosition({kFirstSegment.x + kCameraDistance, kPillarTop + 2.5f, 0});
  pivot->transform().SetLocalRotation(Quaternion::Euler(0, -90, 0));
}

void AddGenerator(App& app, GameObject* world) {
  auto* create =
      app.CreateObject("LvLReboundWorldCreate", world)->AddComponent<LvLReboundWorldCreate>();
  create->stolbs1 = GroupTemplates(1);
  create->stolbs2 = GroupTemplates(2);
  create->stolbs3 = GroupTemplates(3);
  create->stolbs4 = GroupTemplates(4);
}

}  // namespace

void BuildReboundLevel(LevelSceneParts& parts) {
  App& app = parts.app;
  GameObject* world = parts.world ? parts.world : app.CreateObject("World");
  BuildFoot(app, world);
  BuildSummit(app, world);
  AddGenerator(app, world);
  PlaceCamera(app);
  if (SpawnPlayers1* spawner = parts.spawner) {
    // On the pillar, in the shaft's plane.
    spawner->minX = spawner->maxX = kFirstSegment.x;
    spawner->minY = spawner->maxY = kPillarTop + 0.05f;
    spawner->minZ = -kPillarHalfWidth + 0.3f;
    spawner->maxZ = kPillarHalfWidth - 0.3f;
  }
  if (parts.training) parts.training->SetText(GameText(app, kLeapHint));
}

}  // namespace romp::game
