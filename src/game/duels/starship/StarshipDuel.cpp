/*
 * Assembles the starship duel under the scene's root object. The templates are registered first,
 * because the components made afterwards hold only template names and make their objects from them
 * later. The sky and two distant spheres are plain scenery, while the player spawner, the course
 * layer and the speed lines are configured here and do their work themselves.
 */
#include "game/duels/starship/StarshipDuel.h"

#include <iterator>
#include <string>

#include "engine/App.h"
#include "game/duels/DuelSceneParts.h"
#include "game/duels/starship/StarflightSky.h"
#include "game/duels/starship/StarflightSpawnLines.h"
#include "game/duels/starship/Starflight_SpawnWorld.h"
#include "game/duels/starship/StarshipNames.h"
#include "game/duels/starship/StarshipSpawnPlayers.h"
#include "game/kit/SceneKit.h"

namespace romp::game {

namespace {

// The ships start side by side across the corridor.
constexpr float kSpawnX[] = {-3, -1, 1, 3};

// The spheres do not move with the ship: at the controller's default speed of 40, the moon's
// centre at z 2500 is 62.5 seconds from the start points at z 0.
void BuildPlanets(App& app, GameObject* root) {
  // Far enough that the corridor never reaches them in a duel's time.
  SceneKit::Prop(app, root, "Planet", PrimitiveType::Sphere, {-60, 25, 2600}, {160, 160, 160},
                 {0.45f, 0.3f, 0.7f, 1});
  SceneKit::Prop(app, root, "Moon", PrimitiveType::Sphere, {70, -20, 2500}, {50, 50, 50},
                 {0.8f, 0.75f, 0.6f, 1});
}

}  // namespace

void BuildStarshipDuel(DuelSceneParts& parts) {
  App& app = parts.app;
  GameObject* root = parts.block;
  RegisterStarshipTemplates(app);
  root->AddComponent<StarflightSky>();
  BuildPlanets(app, root);

  GameObject* spawnerObject = app.CreateObject("StarshipSpawnPlayers", root);
  auto* spawner = spawnerObject->AddComponent<StarshipSpawnPlayers>();
  spawner->starship = starship::kShipTemplate;
  // The order of `spawns` matters, since a player's place in the list picks the entry: place 0
  // starts at x -3, place 3 at x 3.
  for (size_t i = 0; i < std::size(kSpawnX); ++i) {
    GameObject* spawn = app.CreateObject("Spawn" + std::to_string(i), spawnerObject);
    spawn->transform().SetPosition({kSpawnX[i], 0, 0});
    spawner->spawns.emplace_back(spawn);
  }

  auto* world =
      app.CreateObject("Starflight_SpawnWorld", root)->AddComponent<Starflight_SpawnWorld>();
  // The course layer gets the whole name array, so a name added there also needs its own
  // registration in RegisterStarshipTemplates.
  world->meteors.assign(std::begin(starship::kFormationTemplates),
                        std::end(starship::kFormationTemplates));
  world->portal = starship::kPortalTemplate;

  auto* lines =
      app.CreateObject("StarflightSpawnLines", root)->AddComponent<StarflightSpawnLines>();
  lines->cam = parts.camera;
  lines->linesH = {starship::kLineHTemplate};
  lines->linesV = {starship::kLineVTemplate};
}

}  // namespace romp::game
