/*
 * Leaves the work to ObstacleMotion: one audio call at set-up, then a turn in every update.
 */
#include "game/obstacles/pregr_pila.h"

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

void pregr_pila::Awake() { ObstacleMotion::QuietenAudio(gameObject(), false); }

void pregr_pila::Update() { ObstacleMotion::Turn(app(), transform(), {0, 0, kSpeed}); }

}  // namespace romp::game
