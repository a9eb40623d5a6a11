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
  static GlMeshData Make(PrimitiveType type);
};

}  // namespace romp
