#pragma once

#include <array>

#include "engine/ObjectRef.h"
#include "game/match/LevelCharacterHooks.h"
#include "present/audio/AudioClip.h"

namespace romp {
class AudioSource;
}

namespace romp::game {

// The level character's one-shot sounds: one operation per clip, each played once on the
// character's audio source. The player states reach the blast, revival and fall sounds through
// the character hooks; the score counter and the level controllers call the rest by name.
// Clips left empty are taken from the synthesised bank at set-up, so a bare character sounds.
class SoundControl_1 : public LevelCharacterHooks {
 public:
  static constexpr int kSteps = 10;
  // Volume of the copies of other players' characters, so one's own sounds stand out.
  static constexpr float kOthersVolume = 0.4f;

  ObjectRef<AudioSource> audsourse;             // the object's own
  AudioClipPtr zvukvzriva;                      // blast
  AudioClipPtr zvukvzrivaRev;                   // revival
  AudioClipPtr zvukpoleta;                      // jump or flap
  AudioClipPtr zvukmonetki;                     // point or coin
  AudioClipPtr zvukpadenia;                     // fall
  AudioClipPtr stolb;                           // pillar knock
  AudioClipPtr ship;                            // ship rising
  AudioClipPtr vistrel;                         // shot
  AudioClipPtr save;                            // checkpoint
  std::array<AudioClipPtr, kSteps> randomStep;  // footsteps
  AudioClipPtr fin;                             // finish

  void Falling() override;
  void Boom() override;
  void BoomRevers() override;
  void Coin();
  void Flying();
  void PersStep();
  void SaveGame();
  void FinishSound();
  void StolbStuk(float volume);
  void ShipVverh();
  void VistrelStreloi(float volume);
  void SoundDownVolume();

  void Awake() override;
  void Start() override;
  const OperationTable* Operations() const override;

 private:
  void PlayClip(const AudioClipPtr& clip, float volumeScale = 1);
};

}  // namespace romp::game
