#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The press duel's root: the factory floor under its row of ten presses, the controller and
// the spawner; the how-to panel goes on the canvas (hidden) as the registry's
// panelPressFactory.
void BuildPressDuel(DuelSceneParts& parts);
// The runner and the explosion, created over the network.
void RegisterPressTemplates(App& app);

}  // namespace romp::game
