#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The lava duel's arena under its root: the tower's foot and start ground, the rising lava
// "LavaFloor", the flows and the ash, and the components that build the tower, bring the
// player in and move the lava.
void BuildLavaDuel(DuelSceneParts& parts);
// The tower's networked pieces.
void RegisterLavaTemplates(App& app);

}  // namespace romp::game
