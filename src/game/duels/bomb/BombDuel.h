#pragma once

namespace romp::game {

struct DuelSceneParts;

// The bomb duel's root: the castle yard with its circle of four characters, the bomb and the
// controller; the pass panel goes on the canvas (hidden) as the registry's CastleBombInterface.
void BuildBombDuel(DuelSceneParts& parts);

}  // namespace romp::game
