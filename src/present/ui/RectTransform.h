#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "present/ui/UiTypes.h"

namespace romp {

class Camera;
class Canvas;

// The rectangle of a UI object inside its parent's rectangle. Anchors are fractions of the
// parent rectangle; the anchored position is the pivot's offset from the anchors' reference
// point; the size delta is added to the anchors' span. The object's Transform contributes its
// z rotation and its x/y scale; its local position is not used: move UI objects through
// SetAnchoredPosition or SetLocalPosition here.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Anchors at one point of the parent with a fixed size: the common case for widgets.
  void Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
  }
  // Stretches over the whole parent, inset by the given margins.
  void Stretch(float inset = 0) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {-2 * inset, -2 * inset};
  }
  float zRotation() const;
  void SetZRotation(float degrees);

  // The pivot's position in the parent's rectangle space, relative to the parent's pivot
  // (what the common engines call the local position of a UI object). Setting it moves the
  // anchored position by the same amount.
  Vector3 localPosition() const;
  void SetLocalPosition(const Vector3& p);

  // The rectangle in its own space (origin at the pivot).
  UiRect rect() const;
  // Maps this rectangle's space to its root canvas's space (canvas units, origin bottom-left).
  Affine2 ToCanvas() const;
  // The root canvas this rectangle is drawn on; null when it is on none.
  Canvas* rootCanvas() const;
  // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  void GetScreenCorners(Vector2 out[4]) const;
  Vector2 ScreenToLocal(Vector2 screenPoint, bool* ok = nullptr) const;

  // Converts a screen point into this rectangle's local space through a camera (ignored for
  // overlay canvases). Returns false when the point does not reach the rectangle's plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera);

  // The parent's rectangle in the parent's own space, or the canvas when this is the root.
  UiRect ParentRect() const;
  RectTransform* parentRect() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace romp
