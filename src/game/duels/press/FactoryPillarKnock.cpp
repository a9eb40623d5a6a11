/*
 * Plays one press's sounds through a single AudioSource, the motor as that source's own clip and
 * the impacts as one-shots. Awake fills in whatever source and clips were not assigned, and
 * Operations exposes the sound methods by name.
 */
#include "game/duels/press/FactoryPillarKnock.h"

#include "engine/App.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

void FactoryPillarKnock::Awake() {
  if (!source) source = GetComponent<AudioSource>();
  // Added only when no source was assigned and none is on the object.
  if (!source) source = gameObject().AddComponent<AudioSource>();
  AudioService& bank = app().Get<AudioService>();
  if (!hit) hit = bank.Clip("crash");
  if (!shake) shake = bank.Clip("boom");
  if (AudioSource* s = source.Get()) s->SetClip("whoosh");
}

void FactoryPillarKnock::PlaySoundMoveDown() {
  if (AudioSource* s = source.Get()) {
    s->SetPitch(1);
    s->Play();
  }
}

void FactoryPillarKnock::PlaySoundMoveUp() {
  if (AudioSource* s = source.Get()) {
    // The rise plays the same clip as the drop; only the pitch tells them apart.
    s->SetPitch(1.1f);
    s->Play();
  }
}

void FactoryPillarKnock::StopSoundMove() {
  if (AudioSource* s = source.Get()) s->Stop();
}

void FactoryPillarKnock::Earthshake() {
  if (AudioSource* s = source.Get()) {
    // A rise may have left the source at 1.1.
    s->SetPitch(1);
    s->PlayOneShot(shake);
  }
}

void FactoryPillarKnock::Knock() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(hit);
}

const OperationTable* FactoryPillarKnock::Operations() const {
  // Built on the first call and shared by all instances, since it holds member pointers and no
  // object's state.
  static const OperationTable table{
      OperationTable::Op("PlaySoundMoveDown", &FactoryPillarKnock::PlaySoundMoveDown),
      OperationTable::Op("PlaySoundMoveUp", &FactoryPillarKnock::PlaySoundMoveUp),
      OperationTable::Op("StopSoundMove", &FactoryPillarKnock::StopSoundMove),
      OperationTable::Op("Earthshake", &FactoryPillarKnock::Earthshake),
      OperationTable::Op("Knock", &FactoryPillarKnock::Knock),
  };
  return &table;
}

}  // namespace romp::game
