/*
 * Builds the hub's object tree: a wide floor and a spawn point tagged "Respawn" one unit above the
 * origin, both children of "World".
 */
#include "game/scenes/HubScene.h"

#include "engine/App.h"

namespace romp::game {

void BuildHubScene(App& app) {
  GameObject* world = app.CreateObject("World");
  GameObject* floor = app.CreateObject("Floor", world);
  floor->transform().SetLocalScale({60, 1, 60});
  floor->transform().SetLocalPosition({0, -0.5f, 0});
  GameObject* spawn = app.CreateObject("SpawnPoint", world);
  spawn->SetTag("Respawn");
  spawn->transform().SetLocalPosition({0, 1, 0});
}

}  // namespace romp::game
