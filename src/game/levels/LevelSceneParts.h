#pragma once

namespace romp {
class App;
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class SpawnPlayers1;
class SyncScreept1;

// What the party level frame hands to a level's own builder once the frame stands: the
// level builds its course under `world`, adds its generators to `syncObject` (or objects of
// its own), sets the spawner's ranges and the start-up hint.
struct LevelSceneParts {
  App& app;
  int levelId = 0;
  GameObject* world = nullptr;       // "World": the level's course goes under it
  GameObject* canvas = nullptr;      // the HUD canvas
  GameObject* syncObject = nullptr;  // carries SyncScreept1, TimerClock1 and SpawnPlayers1
  SyncScreept1* sync = nullptr;
  SpawnPlayers1* spawner = nullptr;
  Text* training = nullptr;  // the start-up hint's text
};

}  // namespace romp::game
