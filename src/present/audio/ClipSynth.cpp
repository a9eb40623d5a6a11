/*
 * Builds each clip as a run of mono float samples from tones, filtered noise and silence. Make
 * picks a recipe by name, and each Builder call appends to the same buffer, so parts of a recipe
 * sound one after another, not mixed. Nothing depends on time or outside state, so the same name
 * gives the same samples. KnownNames must be kept in step with Make's branches by hand, as a
 * listed name without a branch gets the fallback beep.
 */
#include "present/audio/ClipSynth.h"

#include <cmath>
#include <cstdint>

namespace romp {

namespace {

constexpr float kTau = 6.2831853f;

struct Builder {
  std::vector<float> s;
  // A fixed seed per Builder keeps noise clips repeatable.
  uint32_t noise = 0x12345678u;

  float Noise() {
    noise = noise * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives a value from
    // -1 up to just below 1.
    return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // A tone gliding from f0 to f1 over the given seconds, with a short attack and a decay.
  void Tone(float f0, float f1, float seconds, float gain, float decay = 6, bool square = false) {
    int n = static_cast<int>(seconds * AudioClip::kSampleRate);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / AudioClip::kSampleRate;
      float f = f0 + (f1 - f0) * (t / seconds);
      // Summing the phase step by step keeps the wave continuous while the pitch glides; a jump
      // from 300 to 700 Hz passes 500 halfway.
      phase += kTau * f / AudioClip::kSampleRate;
      float v = std::sin(phase);
      if (square) v = v >= 0 ? 0.6f : -0.6f;
      // The attack rises from zero to full in 5 ms (0.005 * 200 = 1), which avoids a click at the
      // start of each tone.
      float env = std::fmin(1.0f, t * 200) * std::exp(-decay * t);
      s.push_back(v * env * gain);
    }
  }
  void Noise(float seconds, float gain, float decay, float smoothing) {
    int n = static_cast<int>(seconds * AudioClip::kSampleRate);
    float lp = 0;
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / AudioClip::kSampleRate;
      // One-pole low-pass: a smaller smoothing follows the noise more slowly and sounds duller, so
      // whoosh (0.05) is darker than splash (0.4).
      lp += (Noise() - lp) * smoothing;
      s.push_back(lp * std::exp(-decay * t) * gain);
    }
  }
  void Silence(float seconds) {
    s.insert(s.end(), static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.0f);
  }
};

}  // namespace

const std::vector<std::string>& ClipSynth::KnownNames() {
  static const std::vector<std::string> kNames = {"click", "coin",   "jump",   "buy",    "bonus",
                                                  "fall",  "blast",  "revive", "win",    "lose",
                                                  "tick",  "whoosh", "step",   "splash", "music"};
  return kNames;
}

AudioClip ClipSynth::Make(std::string_view name) {
  Builder b;
  if (name == "click") {
    b.Tone(1800, 1200, 0.04f, 0.5f, 60);
  } else if (name == "coin") {
    b.Tone(988, 988, 0.07f, 0.45f, 8, true);
    b.Tone(1319, 1319, 0.25f, 0.45f, 10, true);
  } else if (name == "jump") {
    b.Tone(300, 700, 0.18f, 0.5f, 8);
  } else if (name == "buy") {
    b.Tone(660, 660, 0.08f, 0.4f, 6);
    b.Tone(880, 880, 0.08f, 0.4f, 6);
    b.Tone(1320, 1320, 0.3f, 0.4f, 6);
  } else if (name == "bonus") {
    for (float f : {523.f, 659.f, 784.f, 1047.f}) b.Tone(f, f, 0.1f, 0.4f, 4, true);
  } else if (name == "fall") {
    b.Tone(700, 120, 0.6f, 0.5f, 2);
  } else if (name == "blast") {
    b.Noise(0.7f, 0.9f, 5, 0.15f);
  } else if (name == "revive") {
    b.Tone(400, 1200, 0.35f, 0.4f, 3);
  } else if (name == "win") {
    for (float f : {523.f, 659.f, 784.f}) b.Tone(f, f, 0.15f, 0.4f, 3);
    b.Tone(1047, 1047, 0.5f, 0.4f, 3);
  } else if (name == "lose") {
    for (float f : {392.f, 370.f, 349.f}) b.Tone(f, f, 0.2f, 0.4f, 3);
    b.Tone(330, 300, 0.6f, 0.4f, 3);
  } else if (name == "tick") {
    b.Tone(2500, 2500, 0.02f, 0.4f, 80);
  } else if (name == "whoosh") {
    b.Noise(0.35f, 0.5f, 6, 0.05f);
  } else if (name == "step") {
    b.Noise(0.06f, 0.5f, 40, 0.3f);
  } else if (name == "splash") {
    b.Noise(0.5f, 0.6f, 6, 0.4f);
  } else if (name == "music") {
    // A four-bar loop for menus.
    for (int bar = 0; bar < 4; ++bar)
      for (float f : {262.f, 330.f, 392.f, 330.f})
        b.Tone(f * (bar % 2 ? 1.125f : 1.f), f, 0.25f, 0.2f, 4);
  } else {
    // An unknown name is hashed byte by byte, and h % 800 gives a steady pitch from 400 to 1199
    // Hz.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    float f = 400.0f + static_cast<float>(h % 800);
    b.Tone(f, f, 0.12f, 0.4f, 12);
  }
  // Ends the clip on zeros, as a decayed tone may stop short of zero.
  b.Silence(0.01f);
  return AudioClip{std::string(name), std::move(b.s)};
}

}  // namespace romp
