/*
 * Pays height points against a moving threshold, dist, which rises by one unit with each payment.
 */
#include "game/duels/lava/LavaHeightScores.h"

#include "engine/GameObject.h"
#include "game/core/DuelScoreHook.h"

namespace romp::game {

bool LavaHeightScores::Climbed(float startY, float y, float& dist) {
  // From -22 with dist 5, a height of -16.9 scores and dist becomes 6; a bigger leap is paid one
  // step per frame.
  if (!(y - startY > dist)) return false;
  dist += 1;
  return true;
}

void LavaHeightScores::Update() {
  GameObject* block = duelBlock.Get();
  if (!block || !block->activeInHierarchy()) return;
  if (!Climbed(startPos.y, transform().position().y, dist)) return;
  if (DuelScoreHook* duel = duelsInterface.Get()) duel->SetScore(kPointsPerStep);
}

}  // namespace romp::game
