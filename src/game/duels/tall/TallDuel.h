#pragma once

namespace romp {
class App;
}

namespace romp::game {

struct DuelSceneParts;

// The tall platforms duel's arena under its root: the crane over the run, the finish gate on
// the last platform, the ground far below, and the components that lay the platforms and
// bring the player in.
void BuildTallDuel(DuelSceneParts& parts);
// The platforms (networked room objects).
void RegisterTallTemplates(App& app);

}  // namespace romp::game
