#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ObjectRef.h"
#include "present/audio/AudioClip.h"
#include "present/audio/AudioDevice.h"

namespace romp {

class App;
class AudioSource;

// One play of a clip, as recorded for tests and logs.
struct AudioPlay {
  std::string source;  // the source's object name
  std::string clip;
  float volume = 1;  // the source's volume times the one-shot scale, at the start
  float pitch = 1;
  bool oneShot = false;
  bool loop = false;
  double time = 0;  // the app's unscaled time
};

// A pause, resume or seek of a source, as recorded for tests and logs.
enum class AudioControlKind { Pause, UnPause, Seek };
struct AudioControl {
  std::string source;  // the source's object name
  std::string clip;    // its own clip
  AudioControlKind kind = AudioControlKind::Pause;
  double position = 0;  // seconds into the clip after the control
  double time = 0;      // the app's unscaled time
};

// The sound of one app: the clip bank (synthesised by name on first use), the voices that
// play, the global pause and the mix into the device. With no device the game runs silent and
// voices still run their course, so isPlaying and loops behave the same. Every play is
// recorded (the most recent kMaxRecorded).
class AudioService {
 public:
  static constexpr size_t kMaxRecorded = 10000;
  // Latency the mixer keeps queued on the device.
  static constexpr float kLeadSeconds = 0.06f;

  AudioClipPtr Clip(std::string_view name);
  // Makes every known clip now, so the first play of each costs nothing mid-game.
  void SynthesiseBank();

  // Null keeps the game silent; the log says so once.
  void SetDevice(App& app, std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }

  // Starts startSeconds into the clip.
  uint64_t Play(App& app, AudioSource& source, AudioClipPtr clip, float volumeScale, bool oneShot,
                double startSeconds = 0);
  void StopSource(const AudioSource& source, bool oneShotsToo);
  // Voices of a paused source are held where they are and count as not playing.
  bool IsPlaying(const AudioSource& source) const;
  bool HasVoices(const AudioSource& source) const;
  // Seconds into the source's own clip, while it plays or is paused.
  std::optional<double> OwnClipTime(const AudioSource& source) const;
  // Moves the source's own clip there; false when it is not playing or paused.
  bool SeekOwnClip(const AudioSource& source, double seconds);
  void RecordControl(App& app, const AudioSource& source, AudioControlKind kind);
  bool IsVoicePlaying(uint64_t voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // The global pause: nothing advances or sounds while it holds.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : v; }

  const std::vector<AudioPlay>& plays() const { return plays_; }
  // How often `clip` was played since the record was last cleared.
  int PlayCount(std::string_view clip) const {
    int n = 0;
    for (const AudioPlay& p : plays_) n += p.clip == clip ? 1 : 0;
    return n;
  }
  const std::vector<AudioControl>& controls() const { return controls_; }
  void ClearRecord() {
    plays_.clear();
    controls_.clear();
  }

  // Advances the voices by the frame's unscaled time and feeds the device.
  void Update(App& app, float unscaledDelta);

 private:
  struct Voice {
    uint64_t id;
    ObjectRef<AudioSource> source;
    AudioClipPtr clip;
    double position = 0;  // in samples
    float volumeScale = 1;
    bool oneShot = false;
    // The source's own clip rather than a one-shot on top.
    bool IsOwnOf(const AudioSource& s) const { return !oneShot && source.Get() == &s; }
  };
  void Advance(int frames, float* mixInto);

  std::unordered_map<std::string, AudioClipPtr> clips_;
  std::vector<Voice> voices_;
  std::vector<AudioPlay> plays_;
  std::vector<AudioControl> controls_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<float> mix_;
  double pendingFrames_ = 0;
  uint64_t nextVoice_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace romp
