#include "game/levels/island/IslandCourse.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/Tags.h"
#include "game/hub/ModelParts.h"
#include "game/kit/SceneKit.h"
#include "game/levels/LevelSceneParts.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/island/IslandController.h"
#include "game/levels/island/IslandTemplates.h"
#include "game/levels/island/LvLIslandSpawnIslands.h"
#include "game/match/SpawnPlayers1.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/render/ParticleEffect.h"
#include "present/ui/Image.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

// The islands' standing surfaces are this high above the sea (world y 0).
constexpr float kIslandTop = 3;
// One unit of the cursor's radius is this many world units: islands 2.3 to 5 apart.
constexpr float kRingScale = 40;
constexpr float kStartRadius = 0.95f;
constexpr float kStartIslandSize = 3.2f;  // holds the spawner's ±1.2 around its centre
constexpr Vector3 kCameraSpot{0, 3.2f, -4.6f};
constexpr const char* kHint = "level.dashHint";

constexpr Color kSea{0.15f, 0.45f, 0.75f, 0.92f};
constexpr Color kSand{0.93f, 0.85f, 0.6f, 1};
constexpr Color kGrass{0.4f, 0.75f, 0.35f, 1};
constexpr Color kRock{0.48f, 0.42f, 0.38f, 1};
constexpr Color kBar{1, 0.6f, 0.15f, 1};

// The start island "0": its surface at its origin, like the ring's islands.
GameObject* StartIsland(App& app, GameObject* world) {
  GameObject* island = app.CreateObject("0", world);
  auto* collider = island->AddComponent<BoxCollider>();
  collider->SetCenter({0, -0.3f, 0});
  collider->SetSize({kStartIslandSize, 0.6f, kStartIslandSize});
  Prop(app, island, "Sand", PrimitiveType::Box, {0, -0.2f, 0},
       {kStartIslandSize, 0.4f, kStartIslandSize}, kSand);
  Prop(app, island, "Rock", PrimitiveType::Box, {0, -1.1f, 0}, {2.6f, 1.4f, 2.6f}, kRock);
  // A palm at a corner, out of the way of the spawn spots.
  Prop(app, island, "Trunk", PrimitiveType::Cylinder, {1.35f, 0.8f, 1.35f}, {0.14f, 0.8f, 0.14f},
       {0.55f, 0.38f, 0.2f, 1});
  Prop(app, island, "Leaves", PrimitiveType::Sphere, {1.35f, 1.7f, 1.35f}, {1.0f, 0.35f, 1.0f},
       kGrass);
  return island;
}

// The sea has no collider: a character that sinks under height 0 has fallen.
void Sea(App& app, GameObject* world) {
  Prop(app, world, "Sea", PrimitiveType::Box, {0, -0.3f, 0}, {400, 0.4f, 400}, kSea);
  // A hill in the middle of the ring to steer by; far out of reach.
  Prop(app, world, "MiddleIsland", PrimitiveType::Cylinder, {0, 0.4f, 0}, {22, 0.6f, 22}, kSand);
  Prop(app, world, "MiddleHill", PrimitiveType::Sphere, {0, 2.5f, 0}, {16, 9, 16}, kGrass);
  Prop(app, world, "MiddlePeak", PrimitiveType::Sphere, {2, 6.5f, -1}, {6, 6, 6}, kRock);
  for (int i = 0; i < 8; ++i) {
    const Vector3 at =
        Quaternion::Euler(0, 45.0f * static_cast<float>(i) + 20, 0) * Vector3{0, 0, 60};
    Prop(app, world, "Rock" + std::to_string(i), PrimitiveType::Sphere, at,
         {3 + static_cast<float>(i % 3), 2.5f, 3}, kRock);
  }
}

void ChargeBar(App& app, GameObject* canvas) {
  const float y = 30;  // under the character, which stands low in the middle of the view
  UiBacking(app, canvas, "ChargePlate", {0.5f, 0}, {0, y}, {IslandController::kBarWidth + 16, 26});
  UiImage(app, canvas, IslandController::kChargeBarName, {0.5f, 0},
          {-IslandController::kBarWidth * 0.5f, y}, {0, IslandController::kBarHeight}, kBar,
          SpriteShape::Rect);
}

}  // namespace

void BuildIslandCourse(LevelSceneParts& parts) {
  App& app = parts.app;
  Sea(app, parts.world);
  GameObject* centre = app.CreateObject("CenterOfMap", parts.world);
  centre->transform().SetLocalPosition({0, kIslandTop, 0});
  centre->transform().SetLocalScale({kRingScale, kRingScale, kRingScale});
  GameObject* cursor = app.CreateObject("SpawnPos", centre);
  cursor->transform().SetLocalPosition({kStartRadius, 0, 0});
  GameObject* first = StartIsland(app, parts.world);
  first->transform().SetPosition(cursor->transform().position());

  auto* ring = parts.syncObject->AddComponent<LvLIslandSpawnIslands>();
  ring->islands = IslandTemplates();
  ring->spasnPos = cursor;
  ring->CenterOfMap = centre;
  ring->firstIsland = first;
  ring->spawnPlayers1 = parts.spawner;
  parts.spawner->islandPos = first;

  ChargeBar(app, parts.canvas);
  if (parts.training) parts.training->SetText(GameText(app, kHint));
}

void AddIslandController(GameObject& character, PlayerController_1& shell) {
  auto* controller = character.AddComponent<IslandController>();
  controller->anim = character.GetComponent<Animator>();
  if (Transform* jet = character.transform().Find("JetFire"))
    controller->jetFire = jet->gameObject().GetComponent<ParticleEffect>();
  parts::Child(character, "forcam", kCameraSpot);
  character.SetTag(Tags::kPlayer);
  shell.islandController = controller;
}

}  // namespace romp::game
