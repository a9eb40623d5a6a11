/*
 * Intersects a segment with a box, sphere or capsule and gives the fraction along it and the world
 * normal of the first surface met. IntersectRay moves both ends into the shape's own space, where
 * each helper works around the origin with axis-aligned extents, then rotates the normal back.
 * Starts inside a shape count as misses, and mesh shapes are not handled here.
 */
#include "physics/RayShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace romp {

namespace {

// Smallest t in [0, 1] with |o + t d| = r, o outside the sphere.
bool RaySphere(const Vector3& o, const Vector3& d, float r, float& t) {
  float a = d.SqrMagnitude();
  float b = Vector3::Dot(o, d);
  float c = o.SqrMagnitude() - r * r;
  // A zero-length ray would divide by zero below.
  if (c < 0 || a == 0) return false;
  float disc = b * b - a * c;
  if (disc < 0) return false;
  // The smaller root is the entry point. With o = (-3,0,0), d = (4,0,0) and r = 1, a = 16, b =
  // -12, c = 8, so t = (12 - 4) / 16 = 0.5, at x = -1.
  t = (-b - std::sqrt(disc)) / a;
  return t >= 0 && t <= 1;
}

bool RayBox(const Vector3& o, const Vector3& d, const Vector3& h, float& t, Vector3& n) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(o[i]) >= h[i]) inside = false;
    // A ray parallel to this pair of faces either misses outright or is not limited by them;
    // dividing by d[i] is not possible.
    if (d[i] == 0) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    // The entry face is the negative one unless the ray runs towards negative i, which swaps the
    // two crossings.
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (inside || axis < 0 || tNear < 0 || tNear > 1) return false;
  t = tNear;
  n = Vector3::Zero();
  n[axis] = sign;
  return true;
}

bool RayCapsule(const Vector3& o, const Vector3& d, int axis, float half, float r, float& t,
                Vector3& n) {
  bool found = false;
  // Lies beyond the valid range of t, so the first accepted hit replaces it.
  float best = 2;
  // The side: a cylinder around the axis, between the caps.
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  float a = d[u] * d[u] + d[v] * d[v];
  float c = o[u] * o[u] + o[v] * o[v] - r * r;
  // A ray along the axis (a == 0) or starting within the endless cylinder can only enter through a
  // cap.
  if (a > 0 && c >= 0) {
    float b = o[u] * d[u] + o[v] * d[v];
    float disc = b * b - a * c;
    if (disc >= 0) {
      float ts = (-b - std::sqrt(disc)) / a;
      float along = o[axis] + ts * d[axis];
      if (ts >= 0 && ts <= 1 && std::abs(along) <= half) {
        best = ts;
        Vector3 p = o + d * ts;
        p[axis] = 0;
        n = p / r;
        found = true;
      }
    }
  }
  for (float end : {-half, half}) {
    Vector3 centre;
    centre[axis] = end;
    float ts;
    if (RaySphere(o - centre, d, r, ts) && ts < best) {
      Vector3 p = o + d * ts - centre;
      // Only the outer half of each end sphere is surface.
      if (p[axis] * end < 0 && half > 0) continue;
      best = ts;
      n = p / r;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

}  // namespace

bool IntersectRay(const ColliderShape& shape, const Vector3& framePosition,
                  const Quaternion& frameRotation, const Vector3& from, const Vector3& to,
                  float& fraction, Vector3& normal) {
  Quaternion rot = (frameRotation * shape.localRotation).Normalized();
  Vector3 pos = framePosition + frameRotation * shape.localPosition;
  Quaternion inverse = Quaternion::Inverse(rot);
  Vector3 o = inverse * (from - pos);
  Vector3 d = inverse * (to - from);
  Vector3 n;
  float t = 0;
  bool hit = false;
  switch (shape.type) {
    case ShapeType::Box:
      hit = RayBox(o, d, shape.halfExtents, t, n);
      break;
    case ShapeType::Sphere:
      hit = RaySphere(o, d, shape.radius, t);
      if (hit) n = (o + d * t) / shape.radius;
      break;
    case ShapeType::Capsule: {
      // A height below twice the radius gives 0, which makes the capsule a sphere: height 1 and
      // radius 0.75 would otherwise give -0.25.
      float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
      Vector3 axis;
      axis[shape.axis] = half;
      // Starting inside the capsule is not a hit.
      Vector3 nearest = axis * std::clamp(half > 0 ? o[shape.axis] / half : 0.0f, -1.0f, 1.0f);
      if ((o - nearest).SqrMagnitude() < shape.radius * shape.radius) return false;
      hit = RayCapsule(o, d, shape.axis, half, shape.radius, t, n);
      break;
    }
    case ShapeType::Mesh:
      return false;
  }
  if (!hit) return false;
  // Rotation and translation leave t unchanged, so it serves as the world fraction. Both outputs
  // stay untouched on a miss.
  fraction = t;
  normal = rot * n;
  return true;
}

}  // namespace romp
