/*
 * Scales the turn by frame time, so its rate ignores frame rate.
 */
#include "game/levels/jump/LvLJump_saw1.h"

#include "engine/App.h"

namespace romp::game {

void LvLJump_saw1::Update() { transform().Rotate({0, 0, -speedRotate * app().time().deltaTime()}); }

}  // namespace romp::game
