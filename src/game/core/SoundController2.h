#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/audio/AudioClip.h"

namespace romp {
class App;
class AudioSource;
class GameObject;
}  // namespace romp

namespace romp::game {

// The scene's one sound bank: a single audio source and a fixed set of clips that every
// component of the scene plays through the named operations below (one-shots). Clips left
// empty by the scene are synthesised by name at set-up, so a bare bank still sounds.
class SoundController2 : public Component {
 public:
  ObjectRef<AudioSource> audioSource;  // the object's own source when left empty
  AudioClipPtr playStuk;
  AudioClipPtr playThrow;
  AudioClipPtr playCrash;
  AudioClipPtr playCrash2;
  AudioClipPtr playFall;
  AudioClipPtr playBonus;
  AudioClipPtr playCoin;
  AudioClipPtr playBoom;
  AudioClipPtr playBoomRew;
  AudioClipPtr playFinish;
  AudioClipPtr playWaterUp;
  AudioClipPtr playWaterDown;
  AudioClipPtr playTimer;
  AudioClipPtr playLavaBurst;
  AudioClipPtr playStuk2;
  AudioClipPtr save;
  std::vector<AudioClipPtr> randomStep;  // footsteps; PersStep picks one at random
  bool useSound = true;                  // kept for the scenes that set it; nothing reads it
  ObjectRef<GameObject> cam;             // the bank follows this object's position
  bool isMoveToCam = true;

  void PlaySound_Stuk();
  void SoundHitOnTarget();
  void SoundStuk2();
  void SoundThrow();
  void SoundCrash();
  void SoundCrash2();
  void SoundFall();
  void SoundBonus();
  void SoundCoin();
  void SoundBoom();
  void SoundBoomRew();
  void SoundFinish();
  void SoundWaterUp();
  void SoundWaterDown();
  void SoundTimer();
  void SoundLavaBurst();
  void SaveGame();
  void PersStep();
  void SoundVolume(float vol);
  void SoundPitch(float pit);

  // The scene's bank on an object "SoundController2" of its own, with its audio source, following
  // `camera`.
  static SoundController2* Build(App& app, GameObject* camera);

  void Awake() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void PlayClip(const AudioClipPtr& clip);
};

}  // namespace romp::game
