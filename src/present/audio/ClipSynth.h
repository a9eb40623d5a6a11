#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "present/audio/AudioClip.h"

namespace romp {

// Makes the game's sounds from short recipes, so no sound files are needed. Known names:
// click, coin, jump, buy, bonus, fall, blast, revive, win, lose, tick, whoosh, step, splash,
// music. Any other name gets a short beep whose pitch follows the name, so every clip is
// audible and distinct.
class ClipSynth {
 public:
  static AudioClip Make(std::string_view name);
  static const std::vector<std::string>& KnownNames();
};

}  // namespace romp
