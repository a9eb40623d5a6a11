/*
 * Computes a UI rectangle's size, pivot position and mapping to canvas and screen from its
 * anchors, afresh on each call. rect() and localPosition() start from ParentRect(), which asks the
 * parent's rect() and so climbs towards the root canvas; ToCanvas() climbs the same way,
 * multiplying in one local transform per level. Screen queries run backwards: screen point to
 * canvas point, then through the inverse of ToCanvas().
 */
#include "present/ui/RectTransform.h"

#include "engine/App.h"
#include "present/render/Camera.h"
#include "present/ui/Canvas.h"

namespace romp {

float RectTransform::zRotation() const { return transform().localEulerAngles().z; }

void RectTransform::SetZRotation(float degrees) {
  Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, e.y, degrees});
}

RectTransform* RectTransform::parentRect() const {
  // Objects without a RectTransform between two UI objects are passed through.
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    // A canvas object without its own rectangle ends the search, so a rectangle above it is not
    // taken as the parent.
    if (p->GetComponent<Canvas>() && !p->GetComponent<RectTransform>()) return nullptr;
    if (auto* r = p->GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  // Overwritten on the way up, so the outermost of nested canvases wins.
  Canvas* found = nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

UiRect RectTransform::ParentRect() const {
  if (RectTransform* p = parentRect()) return p->rect();
  if (Canvas* c = rootCanvas(); c && c->gameObject().GetComponent<RectTransform>() != this) {
    UiRect r = c->canvasRect();
    // Centred on the origin because the canvas's centre stands in for a parent's pivot; ToCanvas()
    // adds that centre back.
    return {-r.width * 0.5f, -r.height * 0.5f, r.width, r.height};
  }
  return {};
}

UiRect RectTransform::rect() const {
  if (Canvas* c = gameObject().GetComponent<Canvas>(); c && c == rootCanvas()) {
    // The root canvas's rectangle is the canvas itself, pivot at its centre.
    UiRect cr = c->canvasRect();
    return {-cr.width * pivot_.x, -cr.height * pivot_.y, cr.width, cr.height};
  }
  UiRect p = ParentRect();
  // Anchors 0 and 1 across a 400-wide parent span 400; a size delta of -20 leaves 380, and pivot
  // 0.5 puts x at -190.
  float spanX = (anchorMax_.x - anchorMin_.x) * p.width;
  float spanY = (anchorMax_.y - anchorMin_.y) * p.height;
  float w = spanX + sizeDelta_.x;
  float h = spanY + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector3 RectTransform::localPosition() const {
  UiRect p = ParentRect();
  Vector2 aMin{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vector2 aMax{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  // The reference point lies at the pivot's fraction between the anchors: anchors 0 and 1 on a
  // parent from -200 to 200 with pivot 0.25 give -100.
  Vector2 ref{aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
  return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, 0};
}

void RectTransform::SetLocalPosition(const Vector3& p) {
  Vector3 now = localPosition();
  // Only the difference is added, so the anchors stay as they are; p.z is ignored.
  anchoredPosition_ = {anchoredPosition_.x + (p.x - now.x), anchoredPosition_.y + (p.y - now.y)};
}

Affine2 RectTransform::ToCanvas() const {
  Canvas* c = rootCanvas();
  Vector3 s = transform().localScale();
  // The root canvas's own rotation and scale are left out: its local origin is simply placed at
  // the pivot, measured from the bottom-left corner.
  if (c && c->gameObject().GetComponent<RectTransform>() == this) {
    UiRect cr = c->canvasRect();
    return Affine2::TRS({cr.width * pivot_.x, cr.height * pivot_.y}, 0, {1, 1});
  }
  Vector3 lp = localPosition();
  Affine2 local = Affine2::TRS({lp.x, lp.y}, zRotation(), {s.x, s.y});
  if (RectTransform* p = parentRect()) return Affine2::Multiply(p->ToCanvas(), local);
  // Directly under a canvas object that has no RectTransform: the canvas's centre is the pivot.
  if (c) {
    UiRect cr = c->canvasRect();
    return Affine2::Multiply(Affine2::TRS(cr.center(), 0, {1, 1}), local);
  }
  return local;
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  UiRect r = rect();
  Affine2 m = ToCanvas();
  Canvas* c = rootCanvas();
  Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
  for (int i = 0; i < 4; ++i) {
    Vector2 cp = m.Apply(local[i]);
    out[i] = c ? c->CanvasToScreen(cp) : cp;
  }
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint, bool* ok) const {
  Vector2 local;
  bool hit = ScreenPointToLocalPointInRectangle(*this, screenPoint, nullptr, local);
  if (ok) *ok = hit;
  return local;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                       Vector2 screenPoint, const Camera* camera,
                                                       Vector2& localPoint) {
  Canvas* c = rect.rootCanvas();
  Vector2 canvasPoint = screenPoint;
  if (c) {
    auto cp = c->ScreenToCanvas(screenPoint, camera);
    if (!cp) return false;
    canvasPoint = *cp;
  }
  bool ok = false;
  // A zero scale multiplied in by ToCanvas() leaves no inverse; the call then fails with
  // localPoint unwritten.
  Affine2 inv = rect.ToCanvas().Inverse(&ok);
  if (!ok) return false;
  localPoint = inv.Apply(canvasPoint);
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.rect().Contains(local);
}

}  // namespace romp
