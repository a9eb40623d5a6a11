/*
 * Turns a camera's pose and lens settings into matrices and converts between world points and
 * screen pixels. The matrices are worked out on each call from the current transform and screen
 * size, so there is no cache to refresh. Enabling registers the camera with the Renderer, which
 * main asks for the active one.
 */
#include "present/render/Camera.h"

#include <cassert>
#include <cmath>

#include "engine/App.h"
#include "present/render/Renderer.h"

namespace romp {

void Camera::SetFieldOfView(float degrees) {
  // Keeps the half angle off 0 and 90 degrees, where the projection's tangent breaks down.
  fieldOfView_ = degrees < 1 ? 1 : (degrees > 179 ? 179 : degrees);
}

float Camera::aspect() const {
  const Screen& s = app().screen();
  return static_cast<float>(s.width()) / static_cast<float>(s.height());
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Cameras ignore scale: the view is the inverse of the rigid pose.
  Quaternion inv = Quaternion::Inverse(transform().rotation());
  return Matrix4::Rotate(inv) * Matrix4::Translate(-transform().position());
}

Matrix4 Camera::projectionMatrix() const {
  return Matrix4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  Vector3 ndc = projectionMatrix().MultiplyPoint(view);
  const Screen& s = app().screen();
  // Maps -1..1 to pixels, so 0 on a 1920 wide screen gives 960. Check z before using x and y:
  // behind the camera it is negative and the divide has mirrored them.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.height()), view.z};
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
  const Screen& s = app().screen();
  float nx = p.x / static_cast<float>(s.width()) * 2 - 1;
  float ny = p.y / static_cast<float>(s.height()) * 2 - 1;
  float t = std::tan(fieldOfView_ * 0.5f * 3.14159265358979f / 180.0f);
  Vector3 dirView{nx * t * aspect(), ny * t, 1};
  Vector3 dir = (transform().rotation() * dirView).Normalized();
  // The origin lies near_ units along the ray itself.
  return {transform().position() + dir * near_, dir};
}

Camera* Camera::main(App& app) {
  Renderer* r = app.Find<Renderer>();
  return r ? r->MainCamera() : nullptr;
}

void Camera::OnEnable() { app().Get<Renderer>().Register(this); }
void Camera::OnDisable() {
  if (Renderer* r = app().Find<Renderer>()) r->Unregister(this);
}

}  // namespace romp
