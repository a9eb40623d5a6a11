#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Birds flying over the duels' waiting room: now and then one appears at a random spawn point
// (shifted a little) and is gone 30 s later.
class SpawnBirdsWaitingRoom : public Component {
 public:
  std::vector<ObjectRef<GameObject>> spawnsBirds;  // spawn points (their transforms)
  std::string bird;                                // the bird's template
  float wait1 = 0;                                 // seconds to the next bird

  static constexpr float kBirdLifetime = 30;

  void Update() override;

 private:
  void SpawnBird();
};

}  // namespace romp::game
