#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// Fills the starship duel's root: the dark corridor, the ships' start points and spawner, the
// host's course layer and the speed lines.
void BuildStarshipDuel(DuelSceneParts& parts);
// The ship, the meteor formations and the portal, made over the network; the speed lines and
// the hit effect, made locally.
void RegisterStarshipTemplates(App& app);

}  // namespace romp::game
