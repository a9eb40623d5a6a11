#pragma once

#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class PlayerController_1;
struct LevelSceneParts;

// The "Jump" level (level number 3, scene 5) as it plugs into the party level frame: a tower
// of 100 blocks the host stacks at x = 3.79, climbed along z and y.

// The course: the start floor under the spawn, the end zones below and at the sides, the
// backdrop, the tower builder, the spawn ranges and the hint.
void BuildJumpCourse(LevelSceneParts& parts);

// Where the camera starts: on the +x side of the tower looking across it a little down; the
// level camera then keeps the anchor level with the climber and leaves the aim as it is.
void JumpCameraStart(Vector3& eye, Vector3& target);

// Puts the climber on the party level character and into the shell's slot.
void AddJumpZombieController(GameObject& character, PlayerController_1& shell);

// The tower's block templates, which every client needs to receive the host's blocks.
void RegisterJumpTemplates(App& app);

}  // namespace romp::game
