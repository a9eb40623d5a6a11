#pragma once

#include <vector>

#include "present/render/PrimitiveType.h"

namespace romp {

// Vertex data of the primitive meshes: position, normal, uv (8 floats a vertex), with every
// triangle wound counter-clockwise as seen from outside.
struct GlMeshData {
  std::vector<float> vertices;
  std::vector<unsigned> indices;
};

class GlMeshes {
 public:
  // `coarse`: half the segments around and along, for the shadow map, where a round mesh's
  // silhouette is all that shows (its corners lie on the true surface, so the coarse caster is
  // never in front of the surface it shadows).
  static GlMeshData Make(PrimitiveType type, bool coarse = false);
};

}  // namespace romp
