#pragma once

namespace romp {

// The meshes a renderer can show, with the common engines' sizes: a unit box and sphere
// (diameter 1), a capsule and a cylinder 2 high and 1 across, a 10×10 plane facing up and a
// unit quad facing −z.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int kPrimitiveTypeCount = 6;

}  // namespace romp
