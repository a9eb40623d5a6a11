#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/audio/AudioClip.h"

namespace romp {
class AudioSource;
}

namespace romp::game {

// The sounds of one press, called by its strike as it moves: the motor going down and up, the
// knock on the floor and the floor's shake.
class FactoryPillarKnock : public Component {
 public:
  ObjectRef<AudioSource> source;  // its own clip is the motor
  AudioClipPtr hit;
  AudioClipPtr shake;

  void PlaySoundMoveDown();
  void PlaySoundMoveUp();
  void StopSoundMove();
  void Earthshake();
  void Knock();

  void Awake() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
