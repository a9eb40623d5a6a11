#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The boat duel's root: the channel with its banks and water, the start line, the finish line
// (a trigger tagged "Finish"), and the spawners of the boats and the obstacles.
void BuildBoatDuel(DuelSceneParts& parts);

// Registers the duel's networked templates (once per app): the boat and the obstacles.
void RegisterBoatTemplates(App& app);

}  // namespace romp::game
