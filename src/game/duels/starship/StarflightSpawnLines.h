#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// The speed lines of the starship duel, on every client: streaks appear along the corridor's
// walls (vertical ones at the sides, horizontal ones top and bottom) a little ahead of the
// camera as it moves, so the flight reads as fast. They go when the duel's root is switched off.
class StarflightSpawnLines : public Component {
 public:
  static constexpr float kSideX = 6, kTopY = 3;

  ObjectRef<GameObject> cam;
  std::vector<std::string> linesH;  // templates
  std::vector<std::string> linesV;
  float nextSpawn = 0;
  float otstup = 50;
  std::vector<ObjectRef<GameObject>> allLines;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float CamZ();
  void NextSpawnFrom(float camZ);
  void SpawnLine();
  void DropPassed(float camZ);
};

}  // namespace romp::game
