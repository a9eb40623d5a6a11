#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Text;
}

namespace romp::game {

// The start-up hint of a level: shown on the first two visits ("GuideZombie"), hidden by the
// first pointer or finger going down.
class TrainingInStartLevel : public Component {
 public:
  ObjectRef<Text> textTraining;

  void Start() override;
  void Update() override;
};

}  // namespace romp::game
