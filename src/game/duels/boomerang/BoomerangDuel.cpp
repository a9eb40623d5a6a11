/*
 * Builds the duel's fixed scenery under the root, then two objects whose components bring in the
 * throwers and the tentacles. The start points are children of the thrower spawner and go into its
 * list from left to right, while the reef wall is handed to the tentacle spawner.
 */
#include "game/duels/boomerang/BoomerangDuel.h"

#include <string>

#include "engine/App.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/boomerang/BumerangSpawnCharacter.h"
#include "game/duels/boomerang/TintaklesSpawn.h"
#include "game/kit/SceneKit.h"

namespace romp::game {

namespace {

constexpr Color kWater{0.18f, 0.45f, 0.72f, 1};
constexpr Color kPlank{0.62f, 0.44f, 0.27f, 1};
constexpr Color kRock{0.42f, 0.4f, 0.44f, 1};
constexpr Color kCliff{0.5f, 0.46f, 0.4f, 1};
// Height of the planks' upper face. The jetty and the start points both derive from it, so they
// move together.
constexpr float kDeckTop = -0.3f;
// The throwers stand side by side, as far apart as the jetty allows.
constexpr float kSpawnX[] = {-3.0f, -1.4f, 0.2f, 1.8f};

void BuildScenery(App& app, GameObject* root) {
  // The surface lies at -1.3 + 0.5 = -0.8, half a unit below the deck.
  SceneKit::Block(app, root, "Water", {-1, -1.3f, 12}, {60, 1, 50}, kWater);
  // Centred half its thickness below the deck top, so the upper face comes out at -0.45 + 0.15 =
  // -0.3.
  SceneKit::Block(app, root, "Jetty", {-0.6f, kDeckTop - 0.15f, 0}, {6.4f, 0.3f, 2.4f}, kPlank);
  // The jetty reaches from x = -3.8 to 2.6, so each post stands 0.2 inside an end.
  for (float x : {-3.6f, 2.4f})
    SceneKit::Prop(app, root, "Post", PrimitiveType::Cylinder, {x, -0.6f, 1.1f},
                   {0.25f, 0.7f, 0.25f}, kPlank);
  SceneKit::Block(app, root, "Cliff", {-1, 3, 24}, {70, 10, 1}, kCliff);
  for (float x : {-12.0f, 10.0f})
    SceneKit::Block(app, root, "Rocks", {x, 0, 12}, {4, 3, 18}, kRock);
}

}  // namespace

void BuildBoomerangDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* root = parts.block;
  BuildScenery(app, root);
  // A low reef the tentacles rise behind; it moves away as the duel goes on.
  GameObject* wall =
      SceneKit::Block(app, root, "Wall", {-0.95f, -0.75f, 4.76f}, {16, 0.6f, 0.5f}, kRock);

  GameObject* spawnerObject = app.CreateObject("BumerangSpawnCharacter", root);
  auto* spawner = spawnerObject->AddComponent<BumerangSpawnCharacter>();
  for (size_t i = 0; i < std::size(kSpawnX); ++i) {
    GameObject* spawn = app.CreateObject("Spawn" + std::to_string(i), spawnerObject);
    spawn->transform().SetPosition({kSpawnX[i], kDeckTop, 0});
    spawner->spawns.emplace_back(spawn);
  }

  GameObject* tentaclesObject = app.CreateObject("TintaklesSpawn", root);
  auto* tentacles = tentaclesObject->AddComponent<TintaklesSpawn>();
  tentacles->wall = wall;
}

}  // namespace romp::game
