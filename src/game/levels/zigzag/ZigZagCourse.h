#pragma once

namespace romp {
class GameObject;
}

namespace romp::game {

class PlayerController_1;
struct LevelSceneParts;

// The "Turn" level's own course (scene 4): the zig-zag path from a fixed seed, its score
// gates, the sea far below it, the spawner's start area on the first run and the hint.
void BuildZigZagCourse(LevelSceneParts& parts);

// Puts the level's runner on the party level character and into the shell's slot, with the
// animator parameters it drives.
void AddZigZagController(GameObject& character, PlayerController_1& shell);

}  // namespace romp::game
