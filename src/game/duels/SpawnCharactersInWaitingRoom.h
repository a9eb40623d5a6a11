#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class ButtonsEmotionChose;

// Half a second after the waiting room opens, each client walks in with its hub character
// (made over the network, so the others see it) somewhere on the room's floor, and gets the
// emotion buttons for it.
class SpawnCharactersInWaitingRoom : public Component {
 public:
  static constexpr float kSpawnDelay = 0.5f;

  std::string pers;  // the walking character's template
  ObjectRef<GameObject> buttonsEmotion;
  ObjectRef<ButtonsEmotionChose> buttonsEmotionChose;
  ObjectRef<GameObject> jumpButton;

  void OnEnable() override;
  void SpawnMyCharacter();
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
