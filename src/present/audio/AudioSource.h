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

  // Restarts the source's own clip.
  void Play();
  // Stops the source's own clip and its one-shots.
  void Stop();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  bool isPlaying() const;

  void Start() override;
  void OnDisable() override;

 private:
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
};

}  // namespace romp
