#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class InitializationObjects;
class SoundController2;

// What the duels scene hands each duel's builder: the duel's own root (inactive until its turn
// in the sequence; everything of the duel goes under it) and the scene's shared pieces.
struct DuelSceneParts {
  App& app;
  GameObject* block = nullptr;   // the duel's root
  GameObject* canvas = nullptr;  // the scene's screen canvas; a duel's panels go under it
  GameObject* camera = nullptr;  // "Main Camera"
  InitializationObjects* registry = nullptr;
  SoundController2* bank = nullptr;
};

}  // namespace romp::game
