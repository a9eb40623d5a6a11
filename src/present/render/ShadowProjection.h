#pragma once

#include <cstddef>
#include <vector>

#include "present/render/FrameScene.h"

namespace romp {

// Where the sun's shadow map looks: an orthographic view along the light over the camera's
// visible area, from its near plane out to the shadow distance. The square covers a sphere
// around that slice of the view, so its size does not change as the camera turns, and its
// centre moves in whole texels, so shadow edges do not crawl as the camera moves. Its depth
// range reaches back to every caster that can throw a shadow into the square.
class ShadowProjection {
 public:
  // False (and nothing to draw) when the frame has no camera or no light.
  bool Fit(const FrameScene& frame, float distance, int mapSize);

  // World to the map's clip space (the view the map is drawn with).
  const Matrix4& lightViewProjection() const { return viewProjection_; }
  // World to the map's texture coordinates (x, y) and stored depth (z), each in [0, 1].
  const Matrix4& shadowMatrix() const { return shadowMatrix_; }
  // One texel's side on the map, in world units.
  float texelWorldSize() const { return texel_; }
  // The half side of the square the map covers, in world units.
  float halfSize() const { return halfSize_; }
  float distance() const { return distance_; }
  // Indices into frame.meshes of the meshes that cast into the map (casting ones that reach
  // the square); the rest need not be drawn into it.
  const std::vector<size_t>& casters() const { return casters_; }

  // The radius of a primitive's bounding sphere around its pivot, at unit scale.
  static float BoundingRadius(PrimitiveType type);

 private:
  Matrix4 viewProjection_, shadowMatrix_;
  float texel_ = 0, halfSize_ = 0, distance_ = 0;
  std::vector<size_t> casters_;
};

}  // namespace romp
