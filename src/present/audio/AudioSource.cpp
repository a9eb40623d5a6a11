#include "present/audio/AudioSource.h"

#include "engine/App.h"
#include "present/audio/AudioService.h"

namespace romp {

void AudioSource::SetClip(std::string_view name) { clip_ = app().Get<AudioService>().Clip(name); }

void AudioSource::Play() {
  AudioService& audio = app().Get<AudioService>();
  audio.StopSource(*this, false);
  audio.Play(app(), *this, clip_, 1, false);
}

void AudioSource::Stop() { app().Get<AudioService>().StopSource(*this, true); }

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  app().Get<AudioService>().Play(app(), *this, std::move(clip), volumeScale, true);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  AudioService& audio = app().Get<AudioService>();
  audio.Play(app(), *this, audio.Clip(clipName), volumeScale, true);
}

bool AudioSource::isPlaying() const {
  AudioService* audio = app().Find<AudioService>();
  return audio && audio->IsPlaying(*this);
}

void AudioSource::Start() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  if (AudioService* audio = app().Find<AudioService>()) audio->StopSource(*this, true);
}

}  // namespace romp
