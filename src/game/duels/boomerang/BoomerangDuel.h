#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The boomerang duel's root: the jetty the throwers stand on, the water with its moving reef
// wall and the cliff behind, the start points, and the spawners of throwers and tentacles.
void BuildBoomerangDuel(DuelSceneParts& parts);

// Registers the duel's networked templates (once per app): the thrower, its boomerang and the
// tentacle with its target part.
void RegisterBoomerangTemplates(App& app);

}  // namespace romp::game
