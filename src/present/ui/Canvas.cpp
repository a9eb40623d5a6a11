/*
 * Converts points between screen pixels and canvas units, and keeps the canvas registered with
 * UiSystem while it is enabled. Screen-space canvases need only a division or multiplication by
 * scaleFactor; world-space ones go through the object's transform and a camera.
 */
#include "present/ui/Canvas.h"

#include <cmath>

#include "engine/App.h"
#include "present/render/Camera.h"
#include "present/ui/RectTransform.h"
#include "present/ui/UiSystem.h"

namespace romp {

float Canvas::scaleFactor() const {
  if (renderMode_ == CanvasRenderMode::WorldSpace) return 1;
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
  const Screen& s = app().screen();
  float rw = referenceResolution_.x > 0 ? referenceResolution_.x : 1;
  float rh = referenceResolution_.y > 0 ? referenceResolution_.y : 1;
  float lw = std::log2(static_cast<float>(s.width()) / rw);
  float lh = std::log2(static_cast<float>(s.height()) / rh);
  // Blending the logarithms makes doubling and halving cancel out. For a 2560x720 screen and a
  // 1280x720 reference, lw is 1 and lh is 0, so a match of 0.5 gives 2^0.5, about 1.41; 0 gives 2
  // and 1 gives 1.
  return std::exp2(lw + (lh - lw) * match_);
}

UiRect Canvas::canvasRect() const {
  if (renderMode_ == CanvasRenderMode::WorldSpace) {
    Vector2 size{100, 100};
    if (auto* r = gameObject().GetComponent<RectTransform>()) size = r->sizeDelta();
    return {0, 0, size.x, size.y};
  }
  const Screen& s = app().screen();
  float f = scaleFactor();
  return {0, 0, static_cast<float>(s.width()) / f, static_cast<float>(s.height()) / f};
}

// The caller's camera wins, then the canvas's own, then the main one; the result can still be
// null.
const Camera* Canvas::EffectiveCamera(const Camera* given) const {
  if (given) return given;
  if (worldCamera_) return worldCamera_.Get();
  return Camera::main(app());
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  if (renderMode_ != CanvasRenderMode::WorldSpace) {
    float f = scaleFactor();
    return {p.x * f, p.y * f};
  }
  // World space: canvas units are the object's local units, centred on its position.
  UiRect r = canvasRect();
  // The canvas origin is its corner but the object's origin is its centre, hence the half-size
  // shift: (200, 100) on a 200x100 canvas is local (100, 50, 0).
  Vector3 world = transform().TransformPoint({p.x - r.width * 0.5f, p.y - r.height * 0.5f, 0});
  const Camera* cam = EffectiveCamera(nullptr);
  if (!cam) return {p.x, p.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

std::optional<Vector2> Canvas::ScreenToCanvas(Vector2 screenPoint, const Camera* camera) const {
  if (renderMode_ != CanvasRenderMode::WorldSpace) {
    // A screen-space camera canvas fills its camera's view, so the mapping is the overlay's.
    float f = scaleFactor();
    return Vector2{screenPoint.x / f, screenPoint.y / f};
  }
  const Camera* cam = EffectiveCamera(camera);
  if (!cam) return std::nullopt;
  Ray ray = cam->ScreenPointToRay(screenPoint);
  Vector3 normal = transform().forward();
  float denom = Vector3::Dot(normal, ray.direction);
  // A ray parallel to the plane never meets it, and the division below would blow up.
  if (std::fabs(denom) < 1e-6f) return std::nullopt;
  float t = Vector3::Dot(transform().position() - ray.origin, normal) / denom;
  // The plane lies behind the ray's start.
  if (t < 0) return std::nullopt;
  Vector3 local = transform().InverseTransformPoint(ray.GetPoint(t));
  UiRect r = canvasRect();
  // The point may lie outside canvasRect; only the plane is tested here.
  return Vector2{local.x + r.width * 0.5f, local.y + r.height * 0.5f};
}

void Canvas::OnEnable() { app().Get<UiSystem>().Register(this); }
void Canvas::OnDisable() {
  // Find can return null, and then there is nothing to unregister from.
  if (UiSystem* ui = app().Find<UiSystem>()) ui->Unregister(this);
}

}  // namespace romp

namespace romp {

bool Canvas::isRoot() const {
  // Starts at the parent, so the canvas does not count itself; a canvas at any height above makes
  // this one nested.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Camera* Canvas::worldCamera() const { return worldCamera_.Get(); }
void Canvas::SetWorldCamera(Camera* c) { worldCamera_ = c; }

}  // namespace romp
