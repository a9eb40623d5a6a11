#pragma once

namespace romp {
class GameObject;
}

namespace romp::game {

class PlayerController_1;
struct LevelSceneParts;

// The island level's scene content on the party level frame: the sea below (falling under
// height 0 is out), the map centre with its cursor, the start island "0", the island ring's
// generator on the synchroniser's object, the charge bar "ScaleForce" and the hint.
void BuildIslandCourse(LevelSceneParts& parts);

// Puts the island controller on the party level character, with its camera spot "forcam"
// and the "Player" tag other characters see it by.
void AddIslandController(GameObject& character, PlayerController_1& shell);

}  // namespace romp::game
