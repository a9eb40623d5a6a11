#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "game/obstacles/Krutilka1.h"

namespace romp::game {

// A wheel of platforms: it turns like Krutilka1, and each frame while near platform i is put
// at the world position of carrier i on the wheel, so the platforms ride round upright.
class Krutilka2 : public Krutilka1 {
 public:
  std::vector<ObjectRef<GameObject>> platforms;
  std::vector<ObjectRef<GameObject>> parents;  // the carriers on the wheel

  static constexpr size_t kPlatforms = 4;

  void Update() override;
};

}  // namespace romp::game
