/*
 * Forwards an emitter's playback to the app's AudioService, which holds the voices. The source
 * itself keeps just its clip, its settings, the pause flag and the start time for the next Play.
 * SetTime feeds that start time when no own clip can be sought, and Play uses it up. Pause,
 * UnPause and SetTime also record a control event with the service.
 */
#include "present/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/App.h"
#include "present/audio/AudioService.h"

namespace romp {

void AudioSource::SetClip(std::string_view name) { clip_ = app().Get<AudioService>().Clip(name); }

void AudioSource::Play() {
  AudioService& audio = app().Get<AudioService>();
  // With false the one-shots already sounding are left alone; Stop passes true to end them too.
  audio.StopSource(*this, false);
  paused_ = false;
  audio.Play(app(), *this, clip_, 1, false, startTime_);
  // Used once: after SetTime(2) on a stopped source, the first Play starts at 2 s and the
  // following one at 0.
  startTime_ = 0;
}

void AudioSource::Stop() {
  app().Get<AudioService>().StopSource(*this, true);
  paused_ = false;
  startTime_ = 0;
}

void AudioSource::Pause() {
  AudioService& audio = app().Get<AudioService>();
  if (paused_ || !audio.HasVoices(*this)) return;
  paused_ = true;
  audio.RecordControl(app(), *this, AudioControlKind::Pause);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  app().Get<AudioService>().RecordControl(app(), *this, AudioControlKind::UnPause);
}

float AudioSource::time() const {
  AudioService* audio = app().Find<AudioService>();
  // Without a service or an own clip under way, the answer is the pending start time.
  auto playing = audio ? audio->OwnClipTime(*this) : std::nullopt;
  return playing ? static_cast<float>(*playing) : startTime_;
}

void AudioSource::SetTime(float seconds) {
  const std::string who = "audio source \"" + gameObject().name() + "\": ";
  // Must come before the clamp, since std::clamp would let NaN through into startTime_.
  if (!std::isfinite(seconds)) {
    app().log().Warning(who + "a seek to a time that is not a finite number was refused");
    return;
  }
  if (!clip_) {
    app().log().Warning(who + "a seek with no clip was refused");
    return;
  }
  // On a 5 s clip, 7 becomes 5 and -1 becomes 0, each with a warning.
  float clamped = std::clamp(seconds, 0.0f, clip_->length());
  if (clamped != seconds)
    app().log().Warning(who + "a seek to " + std::to_string(seconds) + " s lies outside the " +
                        std::to_string(clip_->length()) + " s clip; clamped");
  AudioService& audio = app().Get<AudioService>();
  if (!audio.SeekOwnClip(*this, clamped)) startTime_ = clamped;
  audio.RecordControl(app(), *this, AudioControlKind::Seek);
}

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

// Unlike Stop, this leaves startTime_ as it was.
void AudioSource::OnDisable() {
  if (AudioService* audio = app().Find<AudioService>()) audio->StopSource(*this, true);
  paused_ = false;
}

}  // namespace romp
