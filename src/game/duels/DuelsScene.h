#pragma once

namespace romp {
class App;
}

namespace romp::game {

inline constexpr const char* kDuelsSceneName = "Duels";

// The duels scene (build index 2): the waiting room, one inactive root per duel of
// `DuelBlocks()`, the finish room, the scoreboard, the results panel and the phase clock.
void BuildDuelsScene(App& app);

}  // namespace romp::game
