#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp {
class PhysicsWorld;
class Rigidbody;
}  // namespace romp

namespace romp::game {

// The zig-zag path of the "Turn" level: straight runs that alternate between world -x (the
// runner's heading at yaw 0) and world +z (yaw 90), starting with -x. Every client builds the
// same path from the same fixed seed, so nothing of it goes over the network.
namespace ZigZagPath {

inline constexpr float kWidth = 1.6f;      // across a run
inline constexpr float kTop = 0.4f;        // the runner stands here; below 0.3 it has fallen
inline constexpr float kThickness = 0.4f;  // of the path's slabs
// The first run: long and straight, so every spawn point lies on it with time to start.
inline constexpr Vector3 kStart{6.5f, kTop, 3.5f};
inline constexpr float kFirstRun = 12;
// Corner to corner; the shortest still leaves a beat between two taps at running speed.
inline constexpr float kShortestRun = 3.5f;
inline constexpr float kLongestRun = 11;
// 300 s at 5.5 units/s is 1650 units; a little more, so the fastest never runs out.
inline constexpr float kLength = 1750;
inline constexpr uint64_t kSeed = 0x7A16;
// Runs at least this long carry a score gate at their middle.
inline constexpr float kGateRun = 6;

struct Segment {
  Vector3 from;  // corner where the run starts, on the centre line at the path's top
  Vector3 to;    // corner where it ends
  bool alongZ = false;
  float length() const;
  Vector3 middle() const { return (from + to) * 0.5f; }
};

// Direction of the runs: world -x, or world +z.
Vector3 Heading(bool alongZ);

// The centre line from kStart, run after run, until it is `length` long: the first run is
// kFirstRun, the others are drawn in [kShortestRun, kLongestRun] from `seed`.
std::vector<Segment> Layout(uint64_t seed = kSeed, float length = kLength);

// A score gate stands across the middle of every run of kGateRun or more but the first: the
// first is the run-up, where nobody has turned yet.
bool HasGate(const Segment& run, size_t index);

// The nearest solid collider (triggers and `own` body passed through) `length` down from
// `from`; what the runner stands on and what a player sees as the path.
bool SolidBelow(PhysicsWorld& world, const Vector3& from, float length, const Rigidbody* own);

}  // namespace ZigZagPath
}  // namespace romp::game
