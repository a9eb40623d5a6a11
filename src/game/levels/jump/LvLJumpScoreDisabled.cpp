/*
 * Switches flagged gates off by world height; one at exactly 10 stays on.
 */
#include "game/levels/jump/LvLJumpScoreDisabled.h"

#include "engine/GameObject.h"

namespace romp::game {

void LvLJumpScoreDisabled::Awake() {
  if (ifDisableOnStart && transform().position().y < kNoGatesBelow) gameObject().SetActive(false);
}

}  // namespace romp::game
