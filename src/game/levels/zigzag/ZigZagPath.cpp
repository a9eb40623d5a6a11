/*
 * Chains straight runs, each starting at the corner where the last one ended and heading the other
 * way, and tests for solid ground below a point.
 */
#include "game/levels/zigzag/ZigZagPath.h"

#include <cmath>

#include "engine/Random.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game::ZigZagPath {

// A run follows one axis, so one of the two differences is 0 and the sum is its length.
float Segment::length() const { return std::fabs(to.x - from.x) + std::fabs(to.z - from.z); }

Vector3 Heading(bool alongZ) { return alongZ ? Vector3{0, 0, 1} : Vector3{-1, 0, 0}; }

std::vector<Segment> Layout(uint64_t seed, float length) {
  // A generator of its own: the app's is shared with the spawner and others, whose draws
  // differ between clients.
  Random random(seed);
  std::vector<Segment> runs;
  Vector3 at = kStart;
  float laid = 0;
  bool alongZ = false;
  // The test comes before the run is added and the last run stays whole, so 1750 asked can give up
  // to about 1761.
  while (laid < length) {
    const float run = runs.empty() ? kFirstRun : random.Range(kShortestRun, kLongestRun);
    const Vector3 to = at + Heading(alongZ) * run;
    runs.push_back({at, to, alongZ});
    laid += run;
    at = to;
    alongZ = !alongZ;
  }
  return runs;
}

bool HasGate(const Segment& run, size_t index) { return index > 0 && run.length() >= kGateRun; }

bool SolidBelow(PhysicsWorld& world, const Vector3& from, float length, const Rigidbody* own) {
  for (const RaycastHit& h : world.RaycastAll(from, Vector3::Down(), length)) {
    if (!h.collider || h.collider->isTrigger()) continue;
    if (own && h.collider->attachedRigidbody() == own) continue;
    return true;
  }
  return false;
}

}  // namespace romp::game::ZigZagPath
