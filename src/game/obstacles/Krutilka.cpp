/*
 * Spins the object every frame with no distance check, scaled by frame time.
 */
#include "game/obstacles/Krutilka.h"

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

void Krutilka::Update() { ObstacleMotion::Turn(app(), transform(), {kSpeed, 0, 0}); }

}  // namespace romp::game
