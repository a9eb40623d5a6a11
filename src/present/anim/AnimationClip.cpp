/*
 * Stores keyframe tracks and timed events, and poses a transform tree from the tracks at a given
 * time. The Add methods keep keys and events sorted by time, which the binary searches here rely
 * on. ClipTime turns normalized play time into seconds within the clip; Apply takes a time in
 * seconds, samples each track and writes the result to the object at the track's path. Apply does
 * not run events.
 */
#include "present/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace romp {

namespace {

// Keeps keys sorted by time; a key at a time already keyed replaces it.
template <class T>
void Insert(std::vector<Keyframe<T>>& keys, float time, const T& value) {
  assert(std::isfinite(time) && time >= 0 &&
         "AnimationClip: key times are seconds from the clip's start, 0 or more");
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const Keyframe<T>& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time) {
    it->value = value;
    return;
  }
  keys.insert(it, Keyframe<T>{time, value});
}

// The two keys around `time` and how far between them it lies.
template <class T>
const Keyframe<T>* Bracket(const std::vector<Keyframe<T>>& keys, float time,
                           const Keyframe<T>*& next, float& t) {
  // Needs at least one key. With keys at 0, 1 and 3, time 2 gives the keys at 1 and 3 and t = 0.5.
  // Before the first key, or from the last key on, both results are that end key and t is 0.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float v, const Keyframe<T>& k) { return v < k.time; });
  if (it == keys.begin()) {
    next = &keys.front();
    t = 0;
    return &keys.front();
  }
  const Keyframe<T>* prev = &*(it - 1);
  if (it == keys.end()) {
    next = prev;
    t = 0;
    return prev;
  }
  next = &*it;
  float span = next->time - prev->time;
  t = span > 0 ? (time - prev->time) / span : 0;
  return prev;
}

Vector3 SampleVector(const std::vector<Keyframe<Vector3>>& keys, float time) {
  const Keyframe<Vector3>* next;
  float t;
  const Keyframe<Vector3>* prev = Bracket(keys, time, next, t);
  return Vector3::LerpUnclamped(prev->value, next->value, t);
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
  return keys.empty() ? 0 : keys.back().time;
}

}  // namespace

float AnimationClip::length() const {
  // A positive length_ wins; otherwise the clip ends at its latest key or event.
  if (length_ > 0) return length_;
  float last = 0;
  for (const auto& tr : tracks_)
    last = std::max({last, LastTime(tr.positions), LastTime(tr.rotations), LastTime(tr.scales),
                     LastTime(tr.active)});
  for (const auto& e : events_) last = std::max(last, e.time);
  return last;
}

AnimationTrack& AnimationClip::Track(const std::string& path) {
  for (auto& tr : tracks_)
    if (tr.path == path) return tr;
  tracks_.push_back({});
  tracks_.back().path = path;
  return tracks_.back();
}

const AnimationTrack* AnimationClip::FindTrack(const std::string& path) const {
  for (const auto& tr : tracks_)
    if (tr.path == path) return &tr;
  return nullptr;
}

AnimationClip& AnimationClip::AddPosition(const std::string& path, float time, const Vector3& v) {
  Insert(Track(path).positions, time, v);
  return *this;
}

AnimationClip& AnimationClip::AddRotation(const std::string& path, float time,
                                          const Quaternion& v) {
  // Stored at unit length because Sample blends these keys with Slerp.
  Insert(Track(path).rotations, time, v.Normalized());
  return *this;
}

AnimationClip& AnimationClip::AddScale(const std::string& path, float time, const Vector3& v) {
  Insert(Track(path).scales, time, v);
  return *this;
}

AnimationClip& AnimationClip::AddActive(const std::string& path, float time, bool v) {
  Insert(Track(path).active, time, v);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation, OperationArg argument) {
  assert(std::isfinite(time) && time >= 0 &&
         "AnimationClip::AddEvent: event times are seconds from the clip's start, 0 or more");
  AnimationEvent e{time, std::move(operation), std::move(argument)};
  // upper_bound puts a new event after those at the same time, so equal times keep the order they
  // were added in.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

// For a 2 second clip, 1.25 gives 2 s with Once, 0.5 s with Loop and 1.5 s with PingPong, whose
// odd passes run backwards. Loop at exactly 1 is back at 0.
float AnimationClip::ClipTime(float normalizedTime) const {
  float len = length();
  // A clip without length, NaN or infinity gives the start; negative values are raised to 0 below.
  if (len <= 0 || !std::isfinite(normalizedTime)) return 0;
  float n = std::max(normalizedTime, 0.0f);
  switch (wrapMode_) {
    case WrapMode::Once:
      return std::min(n, 1.0f) * len;
    case WrapMode::Loop:
      return (n - std::floor(n)) * len;
    case WrapMode::PingPong: {
      float pass = std::floor(n);
      float f = n - pass;
      bool back = std::fmod(pass, 2.0f) == 1.0f;
      return (back ? 1 - f : f) * len;
    }
  }
  return 0;
}

// Only channels with keys set their flag, so Apply leaves the others as they are on the target.
// The empty checks also meet Bracket's need for at least one key.
TrackPose AnimationClip::Sample(const AnimationTrack& track, float time) {
  TrackPose pose;
  if (!track.positions.empty()) {
    pose.hasPosition = true;
    pose.position = SampleVector(track.positions, time);
  }
  if (!track.scales.empty()) {
    pose.hasScale = true;
    pose.scale = SampleVector(track.scales, time);
  }
  if (!track.rotations.empty()) {
    const Keyframe<Quaternion>* next;
    float t;
    const Keyframe<Quaternion>* prev = Bracket(track.rotations, time, next, t);
    pose.hasRotation = true;
    pose.rotation = Quaternion::Slerp(prev->value, next->value, t);
  }
  if (!track.active.empty()) {
    const Keyframe<bool>* next;
    float t;
    pose.hasActive = true;
    // Active does not blend: the earlier key's value holds until the next key's time.
    pose.active = Bracket(track.active, time, next, t)->value;
  }
  return pose;
}

int AnimationClip::Apply(Transform& root, float time) const {
  int missing = 0;
  for (const auto& track : tracks_) {
    // An empty path means the root itself. A path that is not found is counted and skipped, so the
    // other tracks still apply.
    Transform* target = track.path.empty() ? &root : root.Find(track.path);
    if (!target) {
      ++missing;
      continue;
    }
    TrackPose pose = Sample(track, time);
    if (pose.hasPosition) target->SetLocalPosition(pose.position);
    if (pose.hasRotation) target->SetLocalRotation(pose.rotation);
    if (pose.hasScale) target->SetLocalScale(pose.scale);
    if (pose.hasActive && target->gameObject().activeSelf() != pose.active)
      target->gameObject().SetActive(pose.active);
  }
  return missing;
}

}  // namespace romp
