#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/ui/PointerTarget.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/UiEvent.h"
#include "present/ui/UiTypes.h"

namespace romp {

enum class ScrollMovement { Unrestricted, Clamped };

// A view onto a content rectangle larger than it: drag the content (or the buttons on it),
// turn the mouse wheel over it, or move its scroll bars. The viewport (this object's own
// rectangle unless another is set) shows the content; give it a RectMask so what lies outside
// is neither drawn nor hit. A released drag keeps gliding and slows down (inertia); clamped
// movement stops the content where its ends meet the viewport's. The content is a child of
// the viewport; a layout group on it is laid out before the view reads its size.
class ScrollRect : public Component, public PointerTarget {
 public:
  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* r) { content_ = r; }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  ScrollMovement movementType() const { return movement_; }
  void SetMovementType(ScrollMovement m) { movement_ = m; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The share of the speed kept after one second of gliding.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r < 0 ? 0 : (r > 1 ? 1 : r); }
  // Canvas units one wheel notch moves the content.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  Scrollbar* horizontalScrollbar() const { return horizontalBar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* b) { horizontalBar_ = b; }
  Scrollbar* verticalScrollbar() const { return verticalBar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* b) { verticalBar_ = b; }

  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // 0 shows the content's left (bottom) end, 1 its right (top) end. Content that fits shows
  // its start: left 0, top 1.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float n);
  void SetVerticalNormalizedPosition(float n);

  // Fired with the normalized position whenever the content moves.
  UiEvent<Vector2> onValueChanged;

  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnPotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The viewport's rectangle and the content's bounds, both in the viewport's space.
  struct Bounds {
    UiRect view;
    UiRect content;
  };
  bool GetBounds(Bounds& out) const;
  // Moves the content to an anchored position (clamped when the movement is); returns the
  // axes on which the clamp held it back.
  Vector2 MoveContentTo(Vector2 anchoredPosition);
  void SetAxis(int axis, float n);
  void FollowScrollbars();
  void UpdateScrollbars();
  void Glide(float dt);
  void LayOutContent() const;

  ObjectRef<RectTransform> content_;
  ObjectRef<RectTransform> viewport_;
  ObjectRef<Scrollbar> horizontalBar_;
  ObjectRef<Scrollbar> verticalBar_;
  bool horizontal_ = false;
  bool vertical_ = true;
  ScrollMovement movement_ = ScrollMovement::Clamped;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 40;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;       // viewport space
  Vector2 contentStart_;       // anchored position
  Vector2 lastPosition_;       // anchored position at the previous LateUpdate
  Vector2 barValues_{-1, -1};  // what the bars were last set to, to see the player move them
  Vector2 lastNormalized_;
  bool reported_ = false;  // onValueChanged has a position to compare with
};

}  // namespace romp
