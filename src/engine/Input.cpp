/*
 * Turns input events that arrive between frames into state that holds still for a whole frame. The
 * Feed methods here change only raw records of touches, buttons and keys; BeginFrame then derives
 * edges, touch phases, smoothed axes and pointers from them. The queries read those results, so a
 * fed touch, button or key shows up only after the next BeginFrame.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace romp {

namespace {
// Axis response like the common engines' defaults: sensitivity and gravity 3 units per
// second, snapping to 0 when the direction reverses.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

// Moves value towards target by at most 3 * dt. With dt 0.1 and target 1, an axis at 0 goes 0.3,
// 0.6, 0.9, 1. If the target then flips to -1, the value restarts from 0 and becomes -0.3 in the
// same step.
float StepAxis(float value, float target, float dt) {
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap
  float rate = target == 0 ? kAxisGravity : kAxisSensitivity;
  float step = rate * dt;
  // Landing exactly on the target keeps the value from swinging around it.
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}
}  // namespace

const Input::Edge& Input::Button(int b) const {
  // An index outside 0..2 reads as a button that is never held, down or up.
  static const Edge kNone{};  // immutable
  return (b >= 0 && b < static_cast<int>(buttons_.size())) ? buttons_[static_cast<size_t>(b)]
                                                           : kNone;
}

// Unlike Button, this has no range check: k must be below KeyCode::Count.
const Input::Edge& Input::Key(KeyCode k) const { return keys_[static_cast<size_t>(k)]; }

bool Input::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Edge& e) { return e.held; });
}

bool Input::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.down; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Edge& e) { return e.down; });
}

float Input::AxisTarget(std::string_view name) const {
  // Two keys for one direction count once, and opposite ones cancel: A and D together give 1 - 1 =
  // 0.
  auto held = [&](KeyCode k) { return Key(k).held; };
  if (name == "Horizontal")
    return (held(KeyCode::D) || held(KeyCode::RightArrow) ? 1.0f : 0.0f) -
           (held(KeyCode::A) || held(KeyCode::LeftArrow) ? 1.0f : 0.0f);
  if (name == "Vertical")
    return (held(KeyCode::W) || held(KeyCode::UpArrow) ? 1.0f : 0.0f) -
           (held(KeyCode::S) || held(KeyCode::DownArrow) ? 1.0f : 0.0f);
  return 0;
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  // Mouse movement and scroll are already per-frame amounts, so they are scaled but neither
  // smoothed nor multiplied by dt: a move of 20 pixels gives 2.
  if (name == "Mouse X") return mouseDelta_.x * 0.1f;
  if (name == "Mouse Y") return mouseDelta_.y * 0.1f;
  if (name == "Mouse ScrollWheel") return scroll_.y * 0.1f;
  return 0;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal" || name == "Vertical") return AxisTarget(name);
  return GetAxis(name);
}

void Input::FeedTouchDown(int fingerId, Vector2 position) {
  for (auto& t : rawTouches_)
    if (t.fingerId == fingerId && !t.ended) {
      // A second down for a finger that is still down counts as a move, so no duplicate record is
      // made.
      FeedTouchMove(fingerId, position);
      return;
    }
  rawTouches_.push_back({fingerId, position, position, true, false, false});
}

void Input::FeedTouchMove(int fingerId, Vector2 position) {
  for (auto& t : rawTouches_)
    if (t.fingerId == fingerId && !t.ended) {
      if (!(position == t.position)) t.moved = true;
      t.position = position;
      return;
    }
}

void Input::FeedTouchUp(int fingerId, Vector2 position) {
  for (auto& t : rawTouches_)
    if (t.fingerId == fingerId && !t.ended) {
      if (!(position == t.position)) t.moved = true;
      t.position = position;
      t.ended = true;
      return;
    }
}

void Input::FeedMouseButton(int button, bool pressed) {
  if (button < 0 || button >= static_cast<int>(buttons_.size())) return;
  Edge& e = buttons_[static_cast<size_t>(button)];
  e.rawHeld = pressed;
  if (pressed) e.pressedThisFrame = true;
}

void Input::FeedKey(KeyCode key, bool pressed) {
  // Neither names a real key, and Count would index one past the end of the array.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  Edge& e = keys_[static_cast<size_t>(key)];
  e.rawHeld = pressed;
  // A release leaves this flag set, which is how Advance learns of a tap that ended before the
  // frame began.
  if (pressed) e.pressedThisFrame = true;
}

// Touches raw state only; the up edges and Ended phases appear at the next BeginFrame.
void Input::ReleaseAll() {
  for (auto& e : keys_) e.rawHeld = false;
  for (auto& e : buttons_) e.rawHeld = false;
  for (auto& t : rawTouches_) t.ended = true;
}

// For a tap between frames, rawHeld is already false but pressedThisFrame is set: the first call
// gives held and down, the second gives up. A release and new press between frames, on a key that
// was held, leaves it held with no edges.
void Input::Advance(Edge& e) {
  bool wasHeld = e.held;
  // A press that came and went between frames is seen as down this frame, up the next.
  bool nowHeld = e.rawHeld || (e.pressedThisFrame && !wasHeld);
  e.down = nowHeld && !wasHeld;
  e.up = !nowHeld && wasHeld;
  e.held = nowHeld;
  e.pressedThisFrame = false;
}

void Input::BeginFrame(float dt) {
  for (auto& e : buttons_) Advance(e);
  for (auto& e : keys_) Advance(e);

  touches_.clear();
  for (auto& t : rawTouches_) {
    Touch out;
    out.fingerId = t.fingerId;
    out.position = t.position;
    // Movement made before a touch is first reported is dropped, not carried into the next delta.
    out.deltaPosition = t.began ? Vector2{} : t.position - t.lastPosition;
    out.phase = t.began   ? TouchPhase::Began
                : t.ended ? TouchPhase::Ended
                : t.moved ? TouchPhase::Moved
                          : TouchPhase::Stationary;
    touches_.push_back(out);
  }
  // A touch that began and ended between two frames is reported as Began now and Ended next.
  // A touch that began and ended between two frames is reported Began now and Ended next.
  for (auto& t : rawTouches_) {
    // The ended flag is left alone, so a touch reported as Began despite having ended becomes
    // Ended next frame.
    t.began = false;
    t.moved = false;
    t.lastPosition = t.position;
  }
  std::erase_if(rawTouches_, [&](const RawTouch& t) {
    // Remove those already reported as Ended this frame.
    for (const auto& out : touches_)
      if (out.fingerId == t.fingerId && out.phase == TouchPhase::Ended) return true;
    return false;
  });

  // The delta needs last frame's position, so it is taken before that is overwritten.
  mouseDelta_ = rawMouse_ - mousePosition_;
  mousePosition_ = rawMouse_;
  scroll_ = rawScroll_;
  // Scroll is fed as increments that add up between frames, so it restarts from zero; the mouse
  // position is absolute and stays.
  rawScroll_ = {};

  // Must follow the key updates above, because AxisTarget reads this frame's held flags.
  horizontal_ = StepAxis(horizontal_, AxisTarget("Horizontal"), dt);
  vertical_ = StepAxis(vertical_, AxisTarget("Vertical"), dt);

  // The primary pointer: the first touch when there is one, else the left mouse button.
  bool held;
  if (!touches_.empty()) {
    const Touch& t = touches_.front();
    pointerPosition_ = t.position;
    held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    pointerDown_ = t.phase == TouchPhase::Began;
    pointerUp_ = !held;
  } else {
    held = buttons_[0].held;
    pointerPosition_ = mousePosition_;
    pointerDown_ = buttons_[0].down;
    // The second condition reports a release when the pointer was held last frame and the button
    // is now neither held nor has an up edge. It needs last frame's pointerWasHeld_, which is
    // therefore updated only afterwards.
    pointerUp_ = buttons_[0].up || (pointerWasHeld_ && !held && !buttons_[0].up);
  }
  pointerHeld_ = held;
  pointerWasHeld_ = held;
  GatherPointers();
}

void Input::GatherPointers() {
  pointers_.clear();
  for (const Touch& t : touches_)
    pointers_.push_back({t.fingerId, t.position, t.deltaPosition, t.phase});
  const Edge& left = buttons_[0];
  // On the release frame held is already false, so up is tested too; otherwise the Ended entry
  // would be missing.
  if (!left.held && !left.up) return;
  const TouchPhase phase = left.down                        ? TouchPhase::Began
                           : left.up                        ? TouchPhase::Ended
                           : mouseDelta_ == Vector2::Zero() ? TouchPhase::Stationary
                                                            : TouchPhase::Moved;
  pointers_.push_back(
      {kMousePointerId, mousePosition_, left.down ? Vector2{} : mouseDelta_, phase});
}

}  // namespace romp
