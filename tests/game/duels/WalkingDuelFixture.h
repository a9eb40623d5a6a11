#pragma once

// A walking duel (lava, tall platforms, falling floor) of the duels scene, opened and started
// as the series starts it, with the player's character the duel brought.

#include "DuelBlockFixture.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game::test_duels {

struct WalkingDuelScene : DuelBlockScene {
  // Start pressed and the duel in play; its own character, or null (with a failure).
  ControllerPersFreeWalk* StartWalking() {
    if (!Start()) return nullptr;
    GameObject* own = Own(kHubCharacterTemplate);
    EXPECT_NE(own, nullptr) << "the duel brought the player's character";
    return own ? own->GetComponent<ControllerPersFreeWalk>() : nullptr;
  }
};

}  // namespace romp::game::test_duels
