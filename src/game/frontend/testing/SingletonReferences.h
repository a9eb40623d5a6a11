#pragma once

#include "engine/Component.h"

namespace romp::game {

class MasterManager;

// Keeps the app's settings record referenced from a scene: looks it up once when set up.
class SingletonReferences : public Component {
 public:
  MasterManager* _masterManager = nullptr;  // the app's record; it outlives every scene
  void Awake() override;
};

}  // namespace romp::game
