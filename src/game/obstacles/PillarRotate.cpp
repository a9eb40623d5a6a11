/*
 * Quietens the audio source on the object itself once, then turns the pillar every frame, wherever
 * the camera is.
 */
#include "game/obstacles/PillarRotate.h"

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

void PillarRotate::Awake() { ObstacleMotion::QuietenAudio(gameObject(), false); }

void PillarRotate::Update() { ObstacleMotion::Turn(app(), transform(), {0, 0, speedRotate}); }

}  // namespace romp::game
