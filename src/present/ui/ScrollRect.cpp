/*
 * Slides a content rectangle within a viewport in answer to drags, the wheel, inertia and scroll
 * bars. The handlers, Glide() and SetAxis() move it through MoveContentTo(), which applies the
 * enabled axes and the clamp. LateUpdate() works in a fixed order: lay out the content, take over
 * bar moves, measure the drag speed or glide on, then write the position to the bars and report a
 * change. velocity_ links dragging and gliding: it is measured while dragging_ is set and spent by
 * Glide() afterwards.
 */
#include "present/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "present/ui/LayoutGroup.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Scrollbar.h"

namespace romp {

namespace {

// Below this speed (canvas units a second) a gliding list stops.
constexpr float kRestSpeed = 1;
// How fast the measured drag speed follows the pointer, per second.
constexpr float kSpeedFollow = 10;

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Low(const UiRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const UiRect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const {
  RectTransform* view = viewport();
  RectTransform* c = content_.Get();
  if (!view || !c) return false;
  bool ok = false;
  // Content space goes up to the canvas and back down into the viewport's, so rotation and scale
  // between the two are accounted for.
  Affine2 toView = Affine2::Multiply(view->ToCanvas().Inverse(&ok), c->ToCanvas());
  if (!ok) return false;
  UiRect r = c->rect();
  Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (Vector2& p : corners) p = toView.Apply(p);
  out.view = view->rect();
  out.content = UiRect::Bounding(corners, 4);
  return true;
}

Vector2 ScrollRect::MoveContentTo(Vector2 position) {
  RectTransform* c = content_.Get();
  if (!c) return {};
  Vector2 now = c->anchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  // Moved first and measured after, because GetBounds() reads the content's current place; the
  // correction is added at the end.
  c->SetAnchoredPosition(position);
  Bounds b;
  if (movement_ != ScrollMovement::Clamped || !GetBounds(b)) return {};
  Vector2 offset, held;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    float lo = Low(b.content, axis), hi = lo + Size(b.content, axis);
    float viewLo = Low(b.view, axis), viewHi = viewLo + Size(b.view, axis);
    float off = 0;
    // With a view from 0 to 100, content from 10 to 310 leaves a gap at the low end and gets off =
    // -10; content from -250 to 50 leaves one at the high end and gets 50.
    if (hi - lo <= viewHi - viewLo)
      off = axis == 1 ? viewHi - hi : viewLo - lo;  // content that fits shows its start
    else if (lo > viewLo)
      off = viewLo - lo;
    else if (hi < viewHi)
      off = viewHi - hi;
    // The tolerance keeps rounding errors from counting as held, which would end a glide early.
    if (std::fabs(off) > 1e-4f) {
      Axis(offset, axis) = off;
      Axis(held, axis) = 1;
    }
  }
  c->SetAnchoredPosition(position + offset);
  return held;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 n{0, 1};
  Bounds b;
  if (!GetBounds(b)) return n;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // Content 300 tall in a 100-tall view hides 200; with its low end 50 below the view's, n is 50
    // / 200 = 0.25. Content that fits keeps the starting values and avoids a division by zero.
    if (hidden > 1e-4f) Axis(n, axis) = (Low(b.view, axis) - Low(b.content, axis)) / hidden;
  }
  return n;
}

void ScrollRect::SetAxis(int axis, float n) {
  Bounds b;
  RectTransform* c = content_.Get();
  if (!c || !GetBounds(b)) return;
  float hidden = Size(b.content, axis) - Size(b.view, axis);
  if (hidden <= 0) return;
  Vector2 position = c->anchoredPosition();
  // The reverse of normalizedPosition(): with 200 hidden and the low end 50 below the view's, n =
  // 0.5 wants it 100 below, so the content shifts by -50.
  Axis(position, axis) += Low(b.view, axis) - n * hidden - Low(b.content, axis);
  MoveContentTo(position);
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  SetAxis(0, n.x);
  SetAxis(1, n.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float n) { SetAxis(0, n); }
void ScrollRect::SetVerticalNormalizedPosition(float n) { SetAxis(1, n); }

void ScrollRect::OnPotentialDrag(const PointerEvent&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  RectTransform* view = viewport();
  if (!view || !content_) return;
  bool ok = false;
  pointerStart_ = view->ScreenToLocal(e.position, &ok);
  if (!ok) return;
  contentStart_ = content_->anchoredPosition();
  StopMovement();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  RectTransform* view = viewport();
  if (!dragging_ || !view) return;
  bool ok = false;
  Vector2 local = view->ScreenToLocal(e.position, &ok);
  // Measured from the drag's start, not the previous event, so errors do not add up and a clamped
  // drag resumes where the pointer comes back into range.
  if (ok) MoveContentTo(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
  if (!content_) return;
  // The clamp needs the content's current size, which may have changed since the last
  // LateUpdate().
  LayOutContent();
  // The wheel turned away from the player shows what is above; a view that only scrolls
  // sideways takes the plain wheel too (down goes right).
  Vector2 move{-e.scrollDelta.x, -e.scrollDelta.y};
  if (horizontal_ && !vertical_ && e.scrollDelta.x == 0) move.x = e.scrollDelta.y;
  StopMovement();
  MoveContentTo(content_->anchoredPosition() + move * scrollSensitivity_);
}

void ScrollRect::Glide(float dt) {
  if (!inertia_) {
    StopMovement();
    return;
  }
  // The power makes the slowdown independent of frame rate: at 0.135, two steps of half a second
  // keep about 0.367 each, 0.135 together.
  float keep = std::pow(decelerationRate_, dt);
  for (int axis = 0; axis < 2; ++axis) {
    Axis(velocity_, axis) *= keep;
    if (std::fabs(Axis(velocity_, axis)) < kRestSpeed) Axis(velocity_, axis) = 0;
  }
  Vector2 held = MoveContentTo(content_->anchoredPosition() + velocity_ * dt);
  // Gliding into an end stops there.
  if (held.x != 0) velocity_.x = 0;
  if (held.y != 0) velocity_.y = 0;
}

void ScrollRect::FollowScrollbars() {
  Scrollbar* bars[2] = {horizontalBar_.Get(), verticalBar_.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    // A negative entry means UpdateScrollbars() has not set this bar yet, so its initial value
    // must not move the content.
    if (!bar || Axis(barValues_, axis) < 0 || bar->value() == Axis(barValues_, axis)) continue;
    // The player moved the bar: the content follows it.
    SetAxis(axis, bar->value());
    Axis(velocity_, axis) = 0;
  }
}

void ScrollRect::UpdateScrollbars() {
  Bounds b;
  if (!GetBounds(b)) return;
  Vector2 n = normalizedPosition();
  Scrollbar* bars[2] = {horizontalBar_.Get(), verticalBar_.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    float content = Size(b.content, axis);
    bar->SetSize(content > 0 ? std::min(1.0f, Size(b.view, axis) / content) : 1);
    bar->SetValueWithoutNotify(Axis(n, axis));
    // Read back because the bar clamps its value; keeping an unclamped number here would look like
    // a move by the player next time.
    Axis(barValues_, axis) = bar->value();
  }
}

void ScrollRect::LayOutContent() const {
  if (RectTransform* c = content_.Get())
    if (auto* group = c->GetComponent<LayoutGroup>()) group->Rebuild();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  LayOutContent();
  float dt = app().time().unscaledDeltaTime();
  // Must come before UpdateScrollbars(), which would overwrite the player's move with the
  // content's old position.
  FollowScrollbars();
  if (dragging_ && dt > 0) {
    // The speed the content was dragged at, smoothed over the last few frames.
    Vector2 now = (c->anchoredPosition() - lastPosition_) / dt;
    // Capped at 1 so a long frame cannot overshoot: at dt 0.02 the speed goes 0.2 of the way, from
    // 0.1 on it takes the new speed whole.
    float k = std::min(1.0f, dt * kSpeedFollow);
    velocity_ = velocity_ + (now - velocity_) * k;
  } else if (!dragging_) {
    if (velocity_ != Vector2{})
      Glide(dt);
    else
      MoveContentTo(c->anchoredPosition());  // the content may have grown or shrunk
  }
  lastPosition_ = c->anchoredPosition();
  UpdateScrollbars();
  Vector2 n = normalizedPosition();
  // The first pass only records a position, as there is nothing to compare it with.
  if (reported_ && n != lastNormalized_) onValueChanged.Invoke(n);
  lastNormalized_ = n;
  reported_ = true;
}

// Clearing dragging_ makes OnDrag() ignore the rest of a drag until a new one begins.
void ScrollRect::OnDisable() {
  dragging_ = false;
  StopMovement();
}

}  // namespace romp
