#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

// Directions are worked out in double inside the maths sources: the inputs are floats, so the
// double results are exact enough that small and near-opposite angles come out right.
namespace romp::detail {

struct D3 {
  double x, y, z;
};

inline D3 DToD(const Vector3& v) { return {v.x, v.y, v.z}; }
inline double DDot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline D3 DCross(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double DLength(const D3& a) { return std::sqrt(DDot(a, a)); }
inline D3 DScale(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline D3 DSub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline D3 DAdd(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace romp::detail
