#pragma once

namespace romp {
class App;
}

namespace romp::game {

// Build-list entries of the party match: the final results (scene 1) and the party levels
// (scenes 3 to 9, one per single mode: scene = mode + 2).
inline constexpr const char* kFinalResultsSceneName = "FinalResults";
// The scene name of a party level's mode (1 to 7), e.g. "LevelFly".
const char* LevelSceneName(int levelId);

// Every party level gets the same frame: the synchroniser with its countdown and spawner, the
// tap prompt "TapText" with its players-in-room box, "WaitSec", "RoomName", the clock dial, the
// live table, the finish panel (inactive), the disconnect panel, "You pos", "Main Camera" and
// a light. `levelId` is the mode number the scene plays; it picks the start area.
void BuildLevelScene(App& app, int levelId);

}  // namespace romp::game
