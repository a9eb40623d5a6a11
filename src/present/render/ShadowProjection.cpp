#include "present/render/ShadowProjection.h"

#include <algorithm>
#include <cmath>

namespace romp {

float ShadowProjection::BoundingRadius(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return 0.8660254f;  // half the diagonal of a unit cube
    case PrimitiveType::Sphere:
      return 0.5f;
    case PrimitiveType::Capsule:
      return 1;
    case PrimitiveType::Cylinder:
      return 1.1180340f;  // sqrt(1 + 0.5²): the rim of a cap
    case PrimitiveType::Plane:
      return 7.0710678f;  // a corner of the 10×10 plane
    case PrimitiveType::Quad:
      return 0.7071068f;
  }
  return 1;
}

bool ShadowProjection::Fit(const FrameScene& f, float distance, int mapSize) {
  casters_.clear();
  if (!f.hasCamera || !f.hasLight || mapSize <= 0) return false;
  distance_ = std::min(distance, f.farClipPlane);

  // The corners of the view between the near plane and the shadow distance: unproject the
  // near and far corners of clip space, then slide along each edge to the shadow distance.
  Matrix4 inverse = Matrix4::Inverse(f.projection * f.view);
  Vector3 corners[8];
  Vector3 centre;
  for (int i = 0; i < 4; ++i) {
    float x = (i & 1) ? 1.f : -1.f, y = (i & 2) ? 1.f : -1.f;
    Vector3 nearPoint = inverse.MultiplyPoint({x, y, -1});
    Vector3 farPoint = inverse.MultiplyPoint({x, y, 1});
    float nearDepth = f.view.MultiplyPoint(nearPoint).z;
    float farDepth = f.view.MultiplyPoint(farPoint).z;
    float t = farDepth > nearDepth ? (distance_ - nearDepth) / (farDepth - nearDepth) : 1;
    corners[i] = nearPoint;
    corners[i + 4] = nearPoint + (farPoint - nearPoint) * std::clamp(t, 0.f, 1.f);
  }
  for (const Vector3& c : corners) centre = centre + c * 0.125f;
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).Magnitude());
  // Rounded up, so float noise as the camera turns does not change the texel size.
  radius = std::ceil(radius * 16) / 16;

  // The light's frame, as a camera's: right, up, and forward along the light.
  Vector3 forward = f.lightDirection.Normalized();
  Vector3 upHint = std::fabs(forward.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
  Vector3 right = Vector3::Cross(upHint, forward).Normalized();
  Vector3 up = Vector3::Cross(forward, right);

  texel_ = 2 * radius / static_cast<float>(mapSize);
  halfSize_ = radius;
  float cx = std::floor(Vector3::Dot(centre, right) / texel_) * texel_;
  float cy = std::floor(Vector3::Dot(centre, up) / texel_) * texel_;
  float cz = Vector3::Dot(centre, forward);
  float zNear = cz - radius, zFar = cz + radius;

  for (size_t i = 0; i < f.meshes.size(); ++i) {
    const FrameScene::Mesh& m = f.meshes[i];
    if (!m.castShadows) continue;
    const float* a = m.model.m;
    float scale = std::sqrt(
        std::max({a[0] * a[0] + a[1] * a[1] + a[2] * a[2], a[4] * a[4] + a[5] * a[5] + a[6] * a[6],
                  a[8] * a[8] + a[9] * a[9] + a[10] * a[10]}));
    float r = BoundingRadius(m.mesh) * scale;
    Vector3 p{a[12], a[13], a[14]};
    float lx = Vector3::Dot(p, right) - cx, ly = Vector3::Dot(p, up) - cy;
    float lz = Vector3::Dot(p, forward);
    // Off the square, or wholly behind everything the camera sees: no shadow to throw.
    if (std::fabs(lx) > radius + r || std::fabs(ly) > radius + r || lz - r > zFar) continue;
    zNear = std::min(zNear, lz - r);
    casters_.push_back(i);
  }
  zNear -= 0.5f;  // room for the depth bias of the nearest caster

  Matrix4 view;
  const Vector3 axes[3] = {right, up, forward};
  for (int row = 0; row < 3; ++row) {
    view.At(row, 0) = axes[row].x;
    view.At(row, 1) = axes[row].y;
    view.At(row, 2) = axes[row].z;
  }
  view.At(0, 3) = -cx;
  view.At(1, 3) = -cy;
  viewProjection_ = Matrix4::Orthographic(radius, radius, zNear, zFar) * view;
  // Clip space [-1, 1] to texture space [0, 1].
  Matrix4 toTexture = Matrix4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4::Scale({0.5f, 0.5f, 0.5f});
  shadowMatrix_ = toTexture * viewProjection_;
  return true;
}

}  // namespace romp
