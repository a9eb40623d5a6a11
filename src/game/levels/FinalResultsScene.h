#pragma once

namespace romp {
class App;
}

namespace romp::game {

// Scene 1, the final results of a party game: a podium of four steps with every character's
// model on each step (hidden until a player stands there), the place labels, fireworks with
// their sound, the exit button and the disconnect panel, run by a FinishMenu.
void BuildFinalResultsScene(App& app);

}  // namespace romp::game
