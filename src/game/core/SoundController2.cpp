/*
 * Plays the scene's sounds as one-shots through a single audio source. Build wires up the object,
 * Awake fills in what the scene left unset, and from then on the named operations hand their clip
 * to PlayClip, which does the null checks for them. Volume and pitch act on the shared source, so
 * they apply to the bank as a whole and not to one sound. Operations offers the same methods by
 * name.
 */
#include "game/core/SoundController2.h"

#include "engine/App.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

// The source is added before the bank, so it is already on the object when the bank looks for one,
// even if Awake runs before the fields below are assigned.
SoundController2* SoundController2::Build(App& app, GameObject* camera) {
  GameObject* bankObject = app.CreateObject("SoundController2");
  auto* source = bankObject->AddComponent<AudioSource>();
  auto* bank = bankObject->AddComponent<SoundController2>();
  bank->audioSource = source;
  bank->cam = camera;
  return bank;
}

void SoundController2::Awake() {
  // A source set by the scene wins, then one already on the object, and only then is a new one
  // added.
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioSource) audioSource = gameObject().AddComponent<AudioSource>();
  // A scene sets the clips it cares about; the rest come from the synthesised bank, by a name
  // that says what they are.
  AudioService& bank = app().Get<AudioService>();
  // Writes only into a null clip, so a clip chosen by the scene is kept.
  auto fill = [&bank](AudioClipPtr& clip, const char* name) {
    if (!clip) clip = bank.Clip(name);
  };
  fill(playStuk, "click");
  fill(playThrow, "whoosh");
  fill(playCrash, "crash");
  fill(playCrash2, "crash2");
  fill(playFall, "fall");
  fill(playBonus, "bonus");
  fill(playCoin, "coin");
  fill(playBoom, "blast");
  fill(playBoomRew, "revive");
  fill(playFinish, "win");
  fill(playWaterUp, "splash");
  fill(playWaterDown, "waterdown");
  fill(playTimer, "tick");
  fill(playLavaBurst, "lavaburst");
  fill(playStuk2, "stuk2");
  fill(save, "buy");
  // Filled only when the list is wholly empty: a scene that sets one footstep keeps just that one
  // and gets no synthesised steps mixed in.
  if (randomStep.empty())
    for (const char* name : {"step", "step2", "step3"}) randomStep.push_back(bank.Clip(name));
}

void SoundController2::Update() {
  // Copies the position each frame and leaves the rotation alone; without a camera the bank stays
  // where it is.
  if (isMoveToCam && cam) transform().SetPosition(cam->transform().position());
}

// A missing source or clip makes the call a silent no-op, so callers need no checks of their own.
void SoundController2::PlayClip(const AudioClipPtr& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void SoundController2::PlaySound_Stuk() { PlayClip(playStuk); }
// Shares its clip with PlaySound_Stuk, so setting playStuk changes both.
void SoundController2::SoundHitOnTarget() { PlayClip(playStuk); }
void SoundController2::SoundStuk2() { PlayClip(playStuk2); }
void SoundController2::SoundThrow() { PlayClip(playThrow); }
void SoundController2::SoundCrash() { PlayClip(playCrash); }
void SoundController2::SoundCrash2() { PlayClip(playCrash2); }
void SoundController2::SoundFall() { PlayClip(playFall); }
void SoundController2::SoundBonus() { PlayClip(playBonus); }
void SoundController2::SoundCoin() { PlayClip(playCoin); }
void SoundController2::SoundBoom() { PlayClip(playBoom); }
void SoundController2::SoundBoomRew() { PlayClip(playBoomRew); }
void SoundController2::SoundFinish() { PlayClip(playFinish); }
void SoundController2::SoundWaterUp() { PlayClip(playWaterUp); }
void SoundController2::SoundWaterDown() { PlayClip(playWaterDown); }
void SoundController2::SoundTimer() { PlayClip(playTimer); }
void SoundController2::SoundLavaBurst() { PlayClip(playLavaBurst); }
// Only plays the sound; nothing is stored here.
void SoundController2::SaveGame() { PlayClip(save); }

void SoundController2::PersStep() {
  if (randomStep.empty()) return;
  // The upper bound is exclusive: three steps give 0, 1 or 2. The empty check above is needed
  // because an empty list has no valid index.
  int i = app().random().Range(0, static_cast<int>(randomStep.size()));
  PlayClip(randomStep[static_cast<size_t>(i)]);
}

void SoundController2::SoundVolume(float vol) {
  if (audioSource) audioSource->SetVolume(vol);
}

void SoundController2::SoundPitch(float pit) {
  if (audioSource) audioSource->SetPitch(pit);
}

const OperationTable* SoundController2::Operations() const {
  using T = SoundController2;
  // Built once on the first call and shared by all banks, as it holds member pointers and no
  // instance. The strings are what callers by name use, so they must stay when a method is
  // renamed.
  static const OperationTable table{
      OperationTable::Op("PlaySound_Stuk", &T::PlaySound_Stuk),
      OperationTable::Op("SoundHitOnTarget", &T::SoundHitOnTarget),
      OperationTable::Op("SoundStuk2", &T::SoundStuk2),
      OperationTable::Op("SoundThrow", &T::SoundThrow),
      OperationTable::Op("SoundCrash", &T::SoundCrash),
      OperationTable::Op("SoundCrash2", &T::SoundCrash2),
      OperationTable::Op("SoundFall", &T::SoundFall),
      OperationTable::Op("SoundBonus", &T::SoundBonus),
      OperationTable::Op("SoundCoin", &T::SoundCoin),
      OperationTable::Op("SoundBoom", &T::SoundBoom),
      OperationTable::Op("SoundBoomRew", &T::SoundBoomRew),
      OperationTable::Op("SoundFinish", &T::SoundFinish),
      OperationTable::Op("SoundWaterUp", &T::SoundWaterUp),
      OperationTable::Op("SoundWaterDown", &T::SoundWaterDown),
      OperationTable::Op("SoundTimer", &T::SoundTimer),
      OperationTable::Op("SoundLavaBurst", &T::SoundLavaBurst),
      OperationTable::Op("SaveGame", &T::SaveGame),
      OperationTable::Op("PersStep", &T::PersStep),
      OperationTable::Op("SoundVolume", &T::SoundVolume),
      OperationTable::Op("SoundPitch", &T::SoundPitch),
  };
  return &table;
}

}  // namespace romp::game
