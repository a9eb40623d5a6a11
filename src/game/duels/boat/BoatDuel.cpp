/*
 * Builds the boat duel's scenery and spawners under the duel's root object. The channel and the
 * finish line are laid out from the shared numbers in BoatNames.h, so walls, trigger and start
 * points stay aligned. The boats and obstacles themselves are not made here: the two spawner
 * components create them when they are enabled.
 */
#include "game/duels/boat/BoatDuel.h"

#include <string>

#include "engine/App.h"
#include "game/core/Tags.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/boat/BoatNames.h"
#include "game/duels/boat/SpawnBoatTraps.h"
#include "game/duels/boat/Spawn_Boat_lodochnik.h"
#include "game/kit/SceneKit.h"
#include "physics/BoxCollider.h"

namespace romp::game {

namespace {

using boat::kChannelWidth;
using boat::kChannelX;

constexpr Color kWater{0.16f, 0.5f, 0.7f, 1};
constexpr Color kBank{0.36f, 0.62f, 0.3f, 1};
constexpr Color kStone{0.55f, 0.52f, 0.48f, 1};
constexpr Color kFinishA{0.95f, 0.95f, 0.95f, 1};
constexpr Color kFinishB{0.1f, 0.1f, 0.12f, 1};
// The water reaches past both the start at z 38 and the finish at z 104, which leaves room behind
// the boats and beyond the line.
constexpr float kChannelStart = 30, kChannelEnd = 112;
// Four start points 1.5 apart, centred on the channel; a hull is 0.9 wide, so neighbours start
// with 0.6 between them.
constexpr float kSpawnX[] = {-61.5f, -60.0f, -58.5f, -57.0f};

void BuildChannel(App& app, GameObject* root) {
  const float length = kChannelEnd - kChannelStart;
  const float middle = (kChannelStart + kChannelEnd) / 2;
  SceneKit::Prop(app, root, "Water", PrimitiveType::Box, {kChannelX, -0.1f, middle},
                 {kChannelWidth + 0.2f, 0.2f, length}, kWater);
  // The banks: walls the boats bump along, stone edges and grass beyond.
  for (float side : {-1.0f, 1.0f}) {
    // The extra 0.25 is half the wall's thickness, so its inner face lies on the channel's edge:
    // 4.2 + 0.25 puts the wall's middle 4.45 from the centre line.
    const float x = kChannelX + side * (kChannelWidth / 2 + 0.25f);
    SceneKit::Block(app, root, "Bank", {x, 0.3f, middle}, {0.5f, 1, length}, kStone);
    SceneKit::Prop(app, root, "Grass", PrimitiveType::Box, {x + side * 5.25f, 0.4f, middle},
                   {10, 0.4f, length}, kBank);
  }
  SceneKit::Block(app, root, "StartWall", {kChannelX, 0.3f, kChannelStart},
                  {kChannelWidth, 1, 0.5f}, kStone);
  SceneKit::Block(app, root, "EndWall", {kChannelX, 0.3f, kChannelEnd}, {kChannelWidth, 1, 0.5f},
                  kStone);
}

// A chequered band on the water under two posts with a banner; the band is the trigger.
void BuildFinishLine(App& app, GameObject* root) {
  GameObject* line = app.CreateObject("FinishLine", root);
  line->SetTag(Tags::kFinish);
  line->transform().SetLocalPosition({kChannelX, 0.5f, boat::kFinishZ});
  // The trigger spans the whole channel, so a boat cannot pass beside it. Its centre at y 0.5 and
  // height of 2 cover the hull's collider, which reaches from 0 to 0.5.
  auto* trigger = line->AddComponent<BoxCollider>();
  trigger->SetSize({kChannelWidth, 2, 0.6f});
  trigger->SetIsTrigger(true);
  constexpr int kSquares = 7;
  for (int i = 0; i < kSquares; ++i)
    SceneKit::Prop(
        app, root, "Check", PrimitiveType::Box,
        {kChannelX - kChannelWidth / 2 + (static_cast<float>(i) + 0.5f), 0.02f, boat::kFinishZ},
        {1, 0.04f, 0.6f}, i % 2 == 0 ? kFinishA : kFinishB);
  for (float side : {-1.0f, 1.0f})
    SceneKit::Prop(app, root, "FinishPost", PrimitiveType::Cylinder,
                   {kChannelX + side * (kChannelWidth / 2 + 0.3f), 1.5f, boat::kFinishZ},
                   {0.2f, 1.5f, 0.2f}, kFinishB);
  SceneKit::Prop(app, root, "Banner", PrimitiveType::Box, {kChannelX, 3, boat::kFinishZ},
                 {kChannelWidth + 0.8f, 0.5f, 0.1f}, kFinishA);
}

}  // namespace

void BuildBoatDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* root = parts.block;
  BuildChannel(app, root);
  BuildFinishLine(app, root);

  GameObject* spawnerObject = app.CreateObject("Spawn_Boat_lodochnik", root);
  auto* spawner = spawnerObject->AddComponent<Spawn_Boat_lodochnik>();
  // The order of the points matters, since a boat takes the one at its player's place in the list.
  for (size_t i = 0; i < std::size(kSpawnX); ++i) {
    GameObject* spawn = app.CreateObject("Spawn" + std::to_string(i), spawnerObject);
    spawn->transform().SetPosition({kSpawnX[i], 0, boat::kStartZ});
    spawner->spawns.emplace_back(spawn);
  }
  app.CreateObject("SpawnBoatTraps", root)->AddComponent<SpawnBoatTraps>();
}

}  // namespace romp::game
