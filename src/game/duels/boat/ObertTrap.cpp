/*
 * Turns the obstacle by frame time, so its speed does not depend on the frame rate.
 */
#include "game/duels/boat/ObertTrap.h"

#include "engine/App.h"

namespace romp::game {

void ObertTrap::Update() { transform().Rotate(Vector3{0, s * app().time().deltaTime(), 0}); }

}  // namespace romp::game
