#pragma once

#include <string>
#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
class Transform;
}  // namespace romp

// Small steps several obstacles share.
namespace romp::game::ObstacleMotion {

// Turns by `degreesPerSecond` (Euler, about the object's own axes) for this frame.
void Turn(App& app, Transform& transform, const Vector3& degreesPerSecond);
// Rotors and saws hum quietly: their audio source (on the object, or in its children) at 0.3.
void QuietenAudio(GameObject& object, bool inChildren);

// An object found by name, kept while it lives and looked up again at most twice a second
// while it is missing (the ground pieces of the classic race follow the runner "Bet").
class NamedObject {
 public:
  explicit NamedObject(std::string name) : name_(std::move(name)) {}
  GameObject* Get(App& app);

 private:
  std::string name_;
  ObjectRef<GameObject> found_;
  float searchIn_ = 0;
};

inline constexpr std::string_view kRunnerName = "Bet";

}  // namespace romp::game::ObstacleMotion
