#pragma once

#include <memory>
#include <string>
#include <vector>

namespace romp {

// A sound as mono float samples in [-1, 1].
struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<float> samples;
  float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace romp
