/*
 * Maps mode numbers 0 to 7 straight to table positions, so the labels must keep the order of the
 * constants.
 */
#include "game/core/NetworkKeys.h"

namespace romp::game::Modes {

const char* ModeLabel(int mode) {
  static constexpr const char* kLabels[] = {"Mix",  "Fly",  "Turn", "Jump",
                                            "Grab", "Leap", "Run",  "Dash"};
  if (mode < kMix || mode > kDash) return "";
  return kLabels[mode];
}

}  // namespace romp::game::Modes
