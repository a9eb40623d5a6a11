#pragma once

#include <string>
#include <vector>

#include "engine/OperationTable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

class Transform;

// How a clip's time continues past its end: hold the last pose, start again, or run back.
enum class WrapMode { Once, Loop, PingPong };

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the clip's start
  T value{};
};

// The keys of one object of the animated tree. `path` names it from the animated object
// ("" is the object itself, "Lid" or "Arm/Hand" a child), as Transform::Find reads it.
// A property with no keys is left alone.
struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<Vector3>> positions;     // local position
  std::vector<Keyframe<Quaternion>> rotations;  // local rotation
  std::vector<Keyframe<Vector3>> scales;        // local scale
  std::vector<Keyframe<bool>> active;           // steps: holds each key's value until the next
};

// Calls `operation` on the animated object's components when the clip passes `time` (seconds).
struct AnimationEvent {
  float time = 0;
  std::string operation;
  OperationArg argument;
};

// One pose of one track, as sampled; unset parts are not animated.
struct TrackPose {
  bool hasPosition = false, hasRotation = false, hasScale = false, hasActive = false;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  bool active = true;
};

// Keyframed motion of an object and its children. Positions and scales interpolate linearly
// between keys, rotations by slerp; before the first key a property holds the first value,
// after the last key the last one. Keys may be added in any order.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Once)
      : name_(std::move(name)), wrapMode_(wrap) {}

  const std::string& name() const { return name_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode w) { wrapMode_ = w; }
  // Seconds of one pass: the set length, or else the last key or event.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

  AnimationClip& AddPosition(const std::string& path, float time, const Vector3& value);
  AnimationClip& AddRotation(const std::string& path, float time, const Quaternion& value);
  AnimationClip& AddEulerAngles(const std::string& path, float time, const Vector3& degrees) {
    return AddRotation(path, time, Quaternion::Euler(degrees));
  }
  AnimationClip& AddScale(const std::string& path, float time, const Vector3& value);
  AnimationClip& AddActive(const std::string& path, float time, bool value);
  AnimationClip& AddEvent(float time, std::string operation, OperationArg argument = {});

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  const AnimationTrack* FindTrack(const std::string& path) const;

  // Clip time (0 … length) of a normalized time (passes through the clip; the whole part
  // counts passes): held at the end once, wrapped by a loop, mirrored on a ping-pong's odd
  // passes.
  float ClipTime(float normalizedTime) const;
  // The pose of a track at a clip time (seconds, clamped to the keys).
  static TrackPose Sample(const AnimationTrack& track, float time);
  // Samples every track at a clip time and writes the poses into the tree under root.
  // Paths that name no object are skipped; their count is returned.
  int Apply(Transform& root, float time) const;

 private:
  AnimationTrack& Track(const std::string& path);

  std::string name_;
  WrapMode wrapMode_;
  float length_ = 0;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace romp
