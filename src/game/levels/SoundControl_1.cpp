#include "game/levels/SoundControl_1.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "game/match/PlayersScore.h"
#include "net/sync/NetworkView.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

void SoundControl_1::Awake() {
  // The template sets the clips it cares about; the rest come from the bank by a name that says
  // what they are.
  AudioService& bank = app().Get<AudioService>();
  auto fill = [&bank](AudioClipPtr& clip, const std::string& name) {
    if (!clip) clip = bank.Clip(name);
  };
  fill(zvukvzriva, "blast");
  fill(zvukvzrivaRev, "revive");
  fill(zvukpoleta, "jump");
  fill(zvukmonetki, "coin");
  fill(zvukpadenia, "fall");
  fill(stolb, "knock");
  fill(ship, "whoosh");
  fill(vistrel, "shot");
  fill(save, "bonus");
  for (size_t i = 0; i < randomStep.size(); ++i)
    fill(randomStep[i], i == 0 ? std::string("step") : "step" + std::to_string(i + 1));
  fill(fin, "win");
}

void SoundControl_1::Start() {
  if (!audsourse) audsourse = GetComponent<AudioSource>();
  // Only the local player's own character sounds the points it scores.
  auto* view = GetComponent<net::NetworkView>();
  if (view && view->isMine())
    if (auto* score = app().scenes().FindObjectOfType<PlayersScore>())
      score->_soundControl_1 = this;
}

void SoundControl_1::PlayClip(const AudioClipPtr& clip, float volumeScale) {
  if (AudioSource* source = audsourse.Get(); source && clip) source->PlayOneShot(clip, volumeScale);
}

void SoundControl_1::Falling() { PlayClip(zvukpadenia); }
void SoundControl_1::Boom() { PlayClip(zvukvzriva); }
void SoundControl_1::BoomRevers() { PlayClip(zvukvzrivaRev); }
void SoundControl_1::Coin() { PlayClip(zvukmonetki); }
void SoundControl_1::Flying() { PlayClip(zvukpoleta); }
void SoundControl_1::FinishSound() { PlayClip(fin); }
void SoundControl_1::ShipVverh() { PlayClip(ship); }
void SoundControl_1::StolbStuk(float volume) { PlayClip(stolb, volume); }
void SoundControl_1::VistrelStreloi(float volume) { PlayClip(vistrel, volume); }

void SoundControl_1::PersStep() {
  // The whole part of a value in [0, 9.99]: every one of the ten steps, none past the end.
  int i = static_cast<int>(app().random().Range(0.0f, 9.99f));
  PlayClip(randomStep[static_cast<size_t>(std::clamp(i, 0, kSteps - 1))]);
}

void SoundControl_1::SaveGame() {
  // A checkpoint can be reached before this component's own set-up has run.
  if (!audsourse) audsourse = GetComponent<AudioSource>();
  PlayClip(save);
}

void SoundControl_1::SoundDownVolume() {
  if (AudioSource* source = audsourse.Get()) source->SetVolume(kOthersVolume);
}

const OperationTable* SoundControl_1::Operations() const {
  using T = SoundControl_1;
  static const OperationTable table{
      OperationTable::Op("Falling", &T::Falling),
      OperationTable::Op("Boom", &T::Boom),
      OperationTable::Op("BoomRevers", &T::BoomRevers),
      OperationTable::Op("Coin", &T::Coin),
      OperationTable::Op("Flying", &T::Flying),
      OperationTable::Op("PersStep", &T::PersStep),
      OperationTable::Op("SaveGame", &T::SaveGame),
      OperationTable::Op("FinishSound", &T::FinishSound),
      OperationTable::Op("StolbStuk", &T::StolbStuk),
      OperationTable::Op("ShipVverh", &T::ShipVverh),
      OperationTable::Op("VistrelStreloi", &T::VistrelStreloi),
      OperationTable::Op("SoundDownVolume", &T::SoundDownVolume),
  };
  return &table;
}

}  // namespace romp::game
