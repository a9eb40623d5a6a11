/*
 * Walks dist forward along z from the object's own position, casting rays down and creating a
 * pickup, as a child of this object, at each hit.
 */
#include "game/match/SpawnScoresOneTime.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {

bool SpawnScoresOneTime::TryPlace() {
  Vector3 own = transform().position();
  RaycastHit hit;
  if (!PhysicsWorld::Of(app()).Raycast({own.x, own.y, dist}, Vector3::Down(), hit)) return false;
  app().Instantiate(spawn, hit.point - minuspos, Quaternion::Identity(), &gameObject());
  return true;
}

void SpawnScoresOneTime::Start() {
  dist = transform().position().z;
  for (int placed = 0; placed < kMaxPickups && dist + kSpacing <= kCourseEnd; ++placed) {
    if (!TryPlace()) {
      // The step that finds ground again places the pickup itself, so normal spacing resumes from
      // there.
      for (int step = 0; step < kMaxGapSteps; ++step) {
        dist += 1;
        if (TryPlace()) break;
      }
    }
    dist += kSpacing;
  }
}

}  // namespace romp::game
