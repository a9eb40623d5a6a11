#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class Collider;
class GameObject;
}  // namespace romp

namespace romp::game {

class PlayerController_1;
struct LevelSceneParts;

// The "Grab" level's plug-ins to the party level frame: its course, its controller on the
// level character and its section templates.
namespace SpiderCourse {

// The start pad's top, where the characters stand until their first tap.
inline constexpr float kPadTop = 0;
// Past the last section: a last hall with gates, then the loop gate back to the start.
inline constexpr float kHallLength = 240;
inline constexpr float kHallGateEvery = 20;
// The side camera: on +x, level with the swing, ahead of the character by the level camera's
// rule, looking straight across.
inline constexpr Vector3 kCameraEye{17, 1.5f, 5};

// Lays the scene's own pieces (start pad, back wall, last hall, loop gate, a deep safety
// floor) and the course generator, sets the spawn ranges and the hint.
void Build(LevelSceneParts& parts);
// Where the level's camera starts and what it looks at.
void CameraStart(Vector3& eye, Vector3& target);
// Where the loop gate stands.
float LoopGateZ();

// Adds the controller, its hands and its web line to the party level character.
void AddController(GameObject& character, PlayerController_1& shell);

void RegisterTemplates(App& app);

}  // namespace SpiderCourse

// The gate at the far end of the course: the owner's character that swings through it starts
// over from the start pose (waiting for a tap, as after a revival), keeping its streak, and
// the gates of the course come back.
class SpiderCourseLoop : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  int loops = 0;  // characters sent round on this client
};

}  // namespace romp::game
