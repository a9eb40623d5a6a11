/*
 * Generates the primitives' vertices and indices in code. Make picks the shape and tessellation,
 * and the helpers append to one Builder, linking vertices by the indices that Vertex returns. Tri
 * settles the winding from the stored normals, so shapes may list their corners in either
 * direction, but the vertices must exist before a triangle uses them.
 */
#include "present/sdl_gl/GlMeshes.h"

#include <cmath>

#include "engine/math/Vector3.h"

namespace romp {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  GlMeshData d;
  // Appends 8 floats and returns the new vertex's index: after the first call the size is 8, and 8
  // / 8 - 1 is 0.
  unsigned Vertex(Vector3 p, Vector3 n, float u, float v) {
    d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<unsigned>(d.vertices.size() / 8 - 1);
  }
  Vector3 Pos(unsigned i) const {
    return {d.vertices[i * 8], d.vertices[i * 8 + 1], d.vertices[i * 8 + 2]};
  }
  Vector3 Nrm(unsigned i) const {
    return {d.vertices[i * 8 + 3], d.vertices[i * 8 + 4], d.vertices[i * 8 + 5]};
  }
  // Adds a triangle, turning it so it faces along its vertices' normals. In this left-handed
  // frame a triangle seen counter-clockwise from outside has Cross(b - a, c - a) pointing in.
  void Tri(unsigned a, unsigned b, unsigned c) {
    // For the plane's first triangle the edges (10, 0, 0) and (10, 0, 10) cross to (0, -100, 0),
    // against the upward normals, so the order stays. A positive dot product means the triangle
    // faces inwards, and swapping two corners flips it.
    Vector3 cr = Vector3::Cross(Pos(b) - Pos(a), Pos(c) - Pos(a));
    Vector3 n = Nrm(a) + Nrm(b) + Nrm(c);
    if (Vector3::Dot(cr, n) > 0) std::swap(b, c);
    d.indices.insert(d.indices.end(), {a, b, c});
  }
  // Corners must go around the outline in order, since the split runs along the diagonal from a to
  // c.
  void Quad(unsigned a, unsigned b, unsigned c, unsigned e) {
    Tri(a, b, c);
    Tri(a, c, e);
  }
};

void Box(Builder& b) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Each face gets four vertices of its own, 24 in all, because a shared corner could not hold
  // three different normals.
  for (const Vector3& n : normals) {
    // u must not be parallel to n, or the cross product below would be zero and the face would
    // collapse.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Vector3::Cross(n, u);
    Vector3 c = n * 0.5f;
    unsigned i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, 0, 0);
    unsigned i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, 1, 0);
    unsigned i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, 1, 1);
    unsigned i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, 0, 1);
    b.Quad(i0, i1, i2, i3);
  }
}

// A surface of revolution about y from a profile of (radius, height, normal) rings.
void Lathe(Builder& b, const std::vector<Vector3>& profile, const std::vector<Vector3>& normals,
           int segments) {
  // Indices start after whatever the builder already holds. The profile needs at least two rings,
  // as v divides by rings - 1.
  unsigned base = static_cast<unsigned>(b.d.vertices.size() / 8);
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      // The last step repeats the first position with u = 1 instead of 0, so the texture does not
      // run backwards across the seam. 24 segments thus make 25 vertices a ring.
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float ca = std::cos(a), sa = std::sin(a);
      Vector3 p{profile[static_cast<size_t>(r)].x * ca, profile[static_cast<size_t>(r)].y,
                profile[static_cast<size_t>(r)].x * sa};
      Vector3 nn = normals[static_cast<size_t>(r)];
      Vector3 n{nn.x * ca, nn.y, nn.x * sa};
      b.Vertex(p, n, static_cast<float>(s) / static_cast<float>(segments),
               static_cast<float>(r) / static_cast<float>(rings - 1));
    }
  unsigned row = static_cast<unsigned>(segments + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      unsigned i0 = base + static_cast<unsigned>(r) * row + static_cast<unsigned>(s);
      unsigned i1 = i0 + 1, i2 = i0 + row + 1, i3 = i0 + row;
      // At a pole the ring shrinks to one point and half of each quad would have no area, so one
      // triangle is enough. The tolerance is there because the cosine of 90 degrees is not exactly
      // zero in floats.
      if (profile[static_cast<size_t>(r)].x < 1e-6f)
        b.Tri(i0, i2, i3);
      else if (profile[static_cast<size_t>(r) + 1].x < 1e-6f)
        b.Tri(i0, i1, i2);
      else
        b.Quad(i0, i1, i2, i3);
    }
}

// A fan around a centre vertex. The rim has its own vertices with the cap's normal, which keeps
// the edge to the side wall sharp.
void Disc(Builder& b, float y, float radius, Vector3 n, int segments) {
  unsigned c = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
  unsigned first = 0, prev = 0;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    unsigned i = b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
                          0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    if (s > 0)
      b.Tri(c, prev, i);
    else
      first = i;
    prev = i;
  }
  (void)first;
}

}  // namespace

GlMeshData GlMeshes::Make(PrimitiveType type, bool coarse) {
  Builder b;
  const int segments = coarse ? 12 : 24;
  switch (type) {
    case PrimitiveType::Box:
      Box(b);
      break;
    case PrimitiveType::Sphere:
    case PrimitiveType::Capsule: {
      bool capsule = type == PrimitiveType::Capsule;
      std::vector<Vector3> profile, normals;
      const int half = coarse ? 4 : 8;
      for (int i = 0; i <= 2 * half; ++i) {
        // Runs from the bottom pole to the top, -90 to 90 degrees; with half = 8 each step is
        // 11.25 degrees.
        float t = -kPi / 2 + kPi * static_cast<float>(i) / (2 * half);
        float y = 0.5f * std::sin(t);
        // Moves the two hemispheres apart by half a unit each, so the capsule reaches from -1 to
        // 1.
        float shift = capsule ? (i <= half ? -0.5f : 0.5f) : 0;
        profile.push_back({0.5f * std::cos(t), y + shift, 0});
        normals.push_back({std::cos(t), std::sin(t), 0});
        // The equator ring was just added at -0.5; a second one at 0.5 with the same radius and
        // normal lets Lathe join them as a straight wall.
        if (capsule && i == half) {  // the straight part between the two caps
          profile.push_back({0.5f, 0.5f, 0});
          normals.push_back({1, 0, 0});
        }
      }
      Lathe(b, profile, normals, segments);
      break;
    }
    case PrimitiveType::Cylinder:
      Lathe(b, {{0.5f, -1, 0}, {0.5f, 1, 0}}, {{1, 0, 0}, {1, 0, 0}}, segments);
      Disc(b, 1, 0.5f, {0, 1, 0}, segments);
      Disc(b, -1, 0.5f, {0, -1, 0}, segments);
      break;
    case PrimitiveType::Plane: {
      Vector3 n{0, 1, 0};
      unsigned i0 = b.Vertex({-5, 0, -5}, n, 0, 0), i1 = b.Vertex({5, 0, -5}, n, 1, 0);
      unsigned i2 = b.Vertex({5, 0, 5}, n, 1, 1), i3 = b.Vertex({-5, 0, 5}, n, 0, 1);
      b.Quad(i0, i1, i2, i3);
      break;
    }
    case PrimitiveType::Quad: {
      Vector3 n{0, 0, -1};
      unsigned i0 = b.Vertex({-0.5f, -0.5f, 0}, n, 0, 0), i1 = b.Vertex({0.5f, -0.5f, 0}, n, 1, 0);
      unsigned i2 = b.Vertex({0.5f, 0.5f, 0}, n, 1, 1), i3 = b.Vertex({-0.5f, 0.5f, 0}, n, 0, 1);
      b.Quad(i0, i1, i2, i3);
      break;
    }
  }
  // d is a member of the local, so a plain return would copy both vectors.
  return std::move(b.d);
}

}  // namespace romp
