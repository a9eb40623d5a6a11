#include "game/levels/jump/JumpLevel.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/kit/CourseKit.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/jump/JumpBlocks.h"
#include "game/levels/jump/JumpZombieController.h"
#include "game/levels/jump/LvLJumpWorldCreate.h"
#include "game/match/SpawnPlayers1.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using SceneKit::Block;
using SceneKit::Prop;

constexpr float kX = LvLJumpWorldCreate::kTowerX;
constexpr float kFloorTop = -3.5f;
// The tower's blocks reach |z| = 3; the side end zones stand just beyond.
constexpr float kSideEnd = 4.6f;
constexpr float kBottomEnd = -10;
// 100 blocks of at least 3 each, and some.
constexpr float kTowerTop = 340;
constexpr float kBackdropX = 1.6f;
constexpr float kStripeEvery = 15;

constexpr Color kFloor{0.85f, 0.82f, 0.7f, 1};
constexpr Color kEndWall{0.9f, 0.2f, 0.2f, 1};
constexpr Color kBackdrop{0.78f, 0.84f, 0.93f, 1};
constexpr Color kStripe{0.66f, 0.74f, 0.88f, 1};

void BuildEnds(App& app, GameObject* world) {
  const float height = kTowerTop - kBottomEnd;
  const float midY = (kTowerTop + kBottomEnd) * 0.5f;
  // Thick, so a long fall cannot pass it within one physics step.
  CourseKit::Trigger(app, world, "EndBottom", Tags::kEnd, {kX, kBottomEnd, 0},
                     {12, 4, 2 * kSideEnd + 4}, kEndWall, false);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* end =
        CourseKit::Trigger(app, world, side < 0 ? "EndLeft" : "EndRight", Tags::kEnd,
                           {kX, midY, side * kSideEnd}, {1.4f, height, 0.1f}, kEndWall, false);
    // Shown as a thin red line on the tower's front edge, so it marks the side without hiding it.
    Prop(app, end, "Line", PrimitiveType::Box, {0.75f, 0, 0}, {0.06f, height, 0.06f}, kEndWall);
  }
}

void BuildBackdrop(App& app, GameObject* world) {
  const float height = kTowerTop - kBottomEnd;
  Prop(app, world, "Backdrop", PrimitiveType::Box, {kBackdropX, (kTowerTop + kBottomEnd) * 0.5f, 0},
       {0.2f, height, 2 * kSideEnd + 2}, kBackdrop);
  // Stripes mark the height climbed.
  for (float y = kStripeEvery; y < kTowerTop; y += kStripeEvery)
    Prop(app, world, "Stripe" + std::to_string(static_cast<int>(y)), PrimitiveType::Box,
         {kBackdropX + 0.15f, y, 0}, {0.05f, 0.3f, 2 * kSideEnd + 2}, kStripe);
}

}  // namespace

void BuildJumpCourse(LevelSceneParts& parts) {
  App& app = parts.app;
  GameObject* world = parts.world;
  Block(app, world, "StartArea", {kX, kFloorTop - 0.25f, 0}, {2.2f, 0.5f, 6.4f}, kFloor);
  BuildEnds(app, world);
  BuildBackdrop(app, world);

  auto* tower = app.CreateObject("LvLJumpWorldCreate", world)->AddComponent<LvLJumpWorldCreate>();
  tower->blocks = JumpTowerBlocks();

  // On the start floor, on the side the first block never takes (it goes to +z or the centre).
  if (SpawnPlayers1* spawner = parts.spawner) {
    spawner->minY = spawner->maxY = kFloorTop + 0.2f;
    spawner->minZ = -2.6f;
    spawner->maxZ = -1.4f;
  }
  if (parts.training) parts.training->SetText(GameText(app, "level.jumpHint"));
}

void JumpCameraStart(Vector3& eye, Vector3& target) {
  eye = {10.386f, kFloorTop + 2.27f, -1};
  target = eye + Vector3{-6.6f, -1.2f, 0};
}

void AddJumpZombieController(GameObject& character, PlayerController_1& shell) {
  auto* climber = character.AddComponent<JumpZombieController>();
  shell.jumpZombieController = climber;
  if (auto* animator = character.GetComponent<Animator>()) {
    animator->AddParameter(JumpZombieController::kSpeed, AnimatorParameterType::Float);
    animator->AddParameter(JumpZombieController::kTakeOff, AnimatorParameterType::Trigger);
  }
}

void RegisterJumpTemplates(App& app) { RegisterJumpBlockTemplates(app); }

}  // namespace romp::game
