/*
 * Keeps a list of playing voices and moves each through its clip's samples. Play appends a voice;
 * Advance steps the voices, adds them into the mix and drops the finished ones. Update decides how
 * many frames to advance: by the clock without a device, by the room left in the queue with one.
 * Volume, pitch, loop and pause are read from the source on each Advance, so changes reach sounds
 * already playing.
 */
#include "present/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "present/audio/AudioSource.h"
#include "present/audio/ClipSynth.h"

namespace romp {

AudioClipPtr AudioService::Clip(std::string_view name) {
  std::string key(name);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second;
  auto clip = std::make_shared<const AudioClip>(ClipSynth::Make(name));
  clips_.emplace(key, clip);
  return clip;
}

void AudioService::SynthesiseBank() {
  for (const auto& n : ClipSynth::KnownNames()) Clip(n);
}

void AudioService::SetDevice(App& app, std::unique_ptr<AudioDevice> device) {
  device_ = std::move(device);
  if (!device_)
    app.log().Info("audio: no sound device; the game runs silent");
  else
    app.log().Info(std::string("audio: playing through ") + device_->name());
  if (device_) device_->SetPaused(paused_);
}

namespace {
// Keeps a record to its most recent entries.
template <class T>
void MakeRoom(std::vector<T>& record) {
  // Dropping 5000 entries at once, rather than one per play, makes the shifting of the rest rare.
  // The erase invalidates references into the record.
  if (record.size() >= AudioService::kMaxRecorded)
    record.erase(record.begin(), record.begin() + AudioService::kMaxRecorded / 2);
}
}  // namespace

uint64_t AudioService::Play(App& app, AudioSource& source, AudioClipPtr clip, float volumeScale,
                            bool oneShot, double startSeconds) {
  // Ids start at 1, so 0 means that nothing was started.
  if (!clip || clip->samples.empty()) return 0;
  MakeRoom(plays_);
  plays_.push_back({source.gameObject().name(), clip->name, source.volume() * volumeScale,
                    source.pitch(), oneShot, !oneShot && source.loop(), app.time().unscaledTime()});
  // A start past the end is accepted: a loop wraps it, and a sound that does not loop is dropped
  // by the next Advance that moves it.
  double start = std::max(0.0, startSeconds) * AudioClip::kSampleRate;
  Voice v{nextVoice_++, ObjectRef<AudioSource>(&source), std::move(clip), start, volumeScale,
          oneShot};
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioService::StopSource(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) {
    return v.source.Get() == &source && (oneShotsToo || !v.oneShot);
  });
}

bool AudioService::IsPlaying(const AudioSource& source) const {
  return !source.isPaused() && HasVoices(source);
}

bool AudioService::HasVoices(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source.Get() == &source; });
}

std::optional<double> AudioService::OwnClipTime(const AudioSource& source) const {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.IsOwnOf(source); });
  if (it == voices_.end()) return std::nullopt;
  return it->position / AudioClip::kSampleRate;
}

bool AudioService::SeekOwnClip(const AudioSource& source, double seconds) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.IsOwnOf(source); });
  if (it == voices_.end()) return false;
  it->position = std::max(0.0, seconds) * AudioClip::kSampleRate;
  return true;
}

void AudioService::RecordControl(App& app, const AudioSource& source, AudioControlKind kind) {
  MakeRoom(controls_);
  AudioClipPtr clip = source.clip();
  controls_.push_back({source.gameObject().name(), clip ? clip->name : std::string(), kind,
                       source.time(), app.time().unscaledTime()});
}

bool AudioService::IsVoicePlaying(uint64_t id) const {
  // Looks only at whether the voice is still listed, so one held by a paused source counts as
  // playing here, unlike in IsPlaying.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioService::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPaused(paused);
}

void AudioService::Advance(int frames, float* out) {
  for (auto& v : voices_) {
    AudioSource* src = v.source.Get();
    if (!src) {
      // A position of -1 marks the voice for the erase after the loop, since removing it here
      // would upset the iteration.
      v.position = -1;  // its source is gone: the sound goes with it
      continue;
    }
    if (src->isPaused()) continue;  // held where it is until the source resumes
    float step = std::fabs(src->pitch());
    float gain = src->mute() ? 0 : src->volume() * v.volumeScale * masterVolume_;
    bool loop = !v.oneShot && src->loop();
    const auto& s = v.clip->samples;
    double n = static_cast<double>(s.size());
    if (step <= 0) continue;  // pitch 0 holds the sound where it is
    if (out) {
      for (int i = 0; i < frames; ++i) {
        // Wrapping comes before the read, so the index stays below n. fmod keeps the overshoot:
        // 100.5 in a loop of 100 samples goes on at 0.5.
        if (v.position >= n) {
          if (!loop) break;
          v.position = std::fmod(v.position, n);
        }
        out[i] += s[static_cast<size_t>(v.position)] * gain;
        v.position += step;
      }
    } else {
      v.position += static_cast<double>(step) * frames;
      if (loop && v.position >= n) v.position = std::fmod(v.position, n);
    }
    if (!loop && v.position >= n) v.position = -1;
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position < 0; });
}

void AudioService::Update(App& app, float unscaledDelta) {
  if (paused_) return;
  if (!device_) {
    // The fraction of a frame is carried over: 0.0101 s is 445.41 frames, so 445 run and 0.41
    // waits. Dropping it each time would let silent voices fall behind the clock.
    pendingFrames_ += static_cast<double>(unscaledDelta) * AudioClip::kSampleRate;
    int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames > 0) Advance(frames, nullptr);
    return;
  }
  // Keep the device a little ahead; the voices advance by what was mixed.
  int want = static_cast<int>(kLeadSeconds * AudioClip::kSampleRate) - device_->queuedFrames();
  if (want <= 0) return;
  // Advance adds to what the buffer holds, so it must start at zero.
  mix_.assign(static_cast<size_t>(want), 0.0f);
  Advance(want, mix_.data());
  // Clamped only after summing: two voices at 0.7 make 1.4, which is sent as 1.
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  device_->Submit(mix_.data(), want);
}

}  // namespace romp
