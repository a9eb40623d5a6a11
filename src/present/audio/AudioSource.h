#pragma once

#include <string_view>

#include "engine/Component.h"
#include "present/audio/AudioClip.h"

namespace romp {

// A sound emitter on an object: its own clip (Play, Stop, loop) and one-shots on top.
class AudioSource : public Component {
 public:
  AudioClipPtr clip() const { return clip_; }
  void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
  // The bank's clip of that name (synthesised on first use).
  void SetClip(std::string_view name);
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  float pitch() const { return pitch_; }
  // Clamped to [-3, 3] as the common engines do; a negative pitch is treated as its size.
  void SetPitch(float p) { pitch_ = p < -3 ? -3 : (p > 3 ? 3 : p); }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }
  void SetMute(bool on) { mute_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Restarts the source's own clip, from the start or from where SetTime put it while the
  // source was stopped; clears a pause.
  void Play();
  // Stops the source's own clip and its one-shots.
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  // False while paused.
  bool isPlaying() const;

  // Holds every sound of the source where it is (one-shots started meanwhile wait too) until
  // UnPause. A source that plays nothing has nothing to hold.
  void Pause();
  void UnPause();
  bool isPaused() const { return paused_; }
  // Seconds into the own clip: where it plays or is held, or where the next Play starts.
  float time() const;
  // Seeks the own clip (playing or paused), or sets where the next Play starts. A time
  // outside the clip is clamped to it and logged; one that is not a finite number is refused.
  void SetTime(float seconds);

  void Start() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool paused_ = false;
  float startTime_ = 0;  // where the next Play starts
};

}  // namespace romp
