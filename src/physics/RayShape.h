#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/ColliderShape.h"

namespace romp {

// Exact ray tests against the primitive shapes (the backend's own tests round the corners by
// their collision margin). The shape is placed by its frame pose; the ray runs from `from` to
// `to` and the hit is at from + (to - from) * fraction. A ray that starts inside does not hit.
// Meshes are not handled here.
bool IntersectRay(const ColliderShape& shape, const Vector3& framePosition,
                  const Quaternion& frameRotation, const Vector3& from, const Vector3& to,
                  float& fraction, Vector3& normal);

}  // namespace romp
