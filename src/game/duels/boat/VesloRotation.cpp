#include "game/duels/boat/VesloRotation.h"

#include "engine/GameObject.h"

namespace romp::game {

// Runs after Update, so the oar aims at the hand's position from this same frame.
void VesloRotation::LateUpdate() {
  if (const GameObject* hand = arm.Get()) transform().LookAt(hand->transform());
}

}  // namespace romp::game
