#pragma once

namespace romp::game {

struct DuelSceneParts;

// Fills the wood duel's root: the clearing, four tree feet side by side, the woodcutters and
// the WoodSpawn that builds the trees when the duel starts.
void BuildWoodDuel(DuelSceneParts& parts);

}  // namespace romp::game
