#include "engine/math/Quaternion.h"

#include "engine/math/DoubleVector3.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace romp {

namespace {
using namespace detail;

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDegD = 180.0 / kPiD;

// Conversions and interpolation are worked out in double and rounded once at the end, so that
// round trips (Euler → quaternion → Euler) and small angles stay accurate in float.
struct DQ {
  double x, y, z, w;
};

DQ DToD(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion DToF(const DQ& q) { return {float(q.x), float(q.y), float(q.z), float(q.w)}; }
double DDot(const DQ& a, const DQ& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
DQ DMul(const DQ& a, const DQ& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
DQ DScale(const DQ& a, double s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
DQ DAdd(const DQ& a, const DQ& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
DQ DSub(const DQ& a, const DQ& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
double DLength(const DQ& a) { return std::sqrt(DDot(a, a)); }
// Unit length, or the identity for a zero (or non-finite) quaternion.
DQ DUnit(const DQ& a) {
  double len = DLength(a);
  if (!(len > 1e-30) || !std::isfinite(len)) return {0, 0, 0, 1};
  return DScale(a, 1.0 / len);
}


// sin and cos of an angle in degrees, exact at multiples of 90 so that quarter and half turns
// give clean quaternions (AngleAxis(180, Up()) has w == 0, not 4e-8).
void SinCosDegrees(double degrees, double& s, double& c) {
  if (!std::isfinite(degrees)) {
    s = c = std::nan("");
    return;
  }
  double r = std::fmod(degrees, 360.0);  // exact
  double quadrant = std::round(r / 90.0);
  double rest = (r - quadrant * 90.0) / kDegD;  // within ±45 degrees
  double sr = std::sin(rest);
  double cr = std::cos(rest);
  switch (((static_cast<int>(quadrant) % 4) + 4) % 4) {
    case 0:
      s = sr, c = cr;
      break;
    case 1:
      s = cr, c = -sr;
      break;
    case 2:
      s = -sr, c = -cr;
      break;
    default:
      s = -cr, c = sr;
      break;
  }
}

DQ AxisRotation(double degrees, double ax, double ay, double az) {
  double s, c;
  SinCosDegrees(degrees * 0.5, s, c);
  return {ax * s, ay * s, az * s, c};
}

// [0, 360), with values that round up to 360 folded to 0.
float WrapDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  float f = float(r);
  return f >= 360.0f ? 0.0f : f;
}

// The quaternion of the rotation matrix with columns right, up, forward (orthonormal).
DQ FromBasis(const D3& r, const D3& u, const D3& f) {
  double m00 = r.x, m10 = r.y, m20 = r.z;
  double m01 = u.x, m11 = u.y, m21 = u.z;
  double m02 = f.x, m12 = f.y, m22 = f.z;
  double trace = m00 + m11 + m22;
  DQ q;
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return DUnit(q);
}

// Shortest rotation between two unit directions.
DQ FromTo(const D3& a, const D3& b) {
  D3 c = DCross(a, b);
  DQ q{c.x, c.y, c.z, 1.0 + DDot(a, b)};
  if (DLength(q) > 1e-9) return DUnit(q);
  // Opposite directions: half a turn about an axis perpendicular to a, the up axis where it is
  // perpendicular (turning round), else the right axis.
  D3 axis = DCross(a, DCross({0, 1, 0}, a));  // the part of up perpendicular to a
  if (DLength(axis) < 1e-6) axis = DCross(a, DCross({1, 0, 0}, a));
  axis = DScale(axis, 1.0 / DLength(axis));
  return {axis.x, axis.y, axis.z, 0};
}

// Unit b, flipped to the same hemisphere as unit a, and the 4D angle between them (half the
// rotation angle), computed with atan2 so it is accurate near 0.
double HalfAngle(const DQ& a, DQ& b) {
  double d = DDot(a, b);
  if (d < 0) {
    b = DScale(b, -1);
    d = -d;
  }
  return std::atan2(DLength(DSub(b, DScale(a, d))), d);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  DQ qx = AxisRotation(xDegrees, 1, 0, 0);
  DQ qy = AxisRotation(yDegrees, 0, 1, 0);
  DQ qz = AxisRotation(zDegrees, 0, 0, 1);
  return DToF(DMul(DMul(qy, qx), qz));
}

Vector3 Quaternion::EulerAngles() const {
  DQ q = DUnit(DToD(*this));
  // Entries of the rotation matrix R = Ry * Rx * Rz (row, column).
  double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  double m02 = 2 * (q.x * q.z + q.w * q.y);
  double m10 = 2 * (q.x * q.y + q.w * q.z);
  double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  double m12 = 2 * (q.y * q.z - q.w * q.x);
  double m20 = 2 * (q.x * q.z - q.w * q.y);
  double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  // Forward = (cos x sin y, -sin x, cos x cos y); row 1 = (cos x sin z, cos x cos z, -sin x).
  double sinX = -m12;
  double cosX = std::hypot(m02, m22);
  if (cosX < 1e-5) {
    // At a pole y and z turn about the same axis; put it all in y. R = Ry * Rx(±90), whose first
    // column is (cos y, 0, -sin y).
    double xDeg = sinX > 0 ? 90.0 : 270.0;
    return {float(xDeg), WrapDegrees(std::atan2(-m20, m00) * kDegD), 0.0f};
  }
  return {WrapDegrees(std::atan2(sinX, cosX) * kDegD), WrapDegrees(std::atan2(m02, m22) * kDegD),
          WrapDegrees(std::atan2(m10, m11) * kDegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  D3 a = DToD(axis);
  double len = DLength(a);
  if (!(len > 0) || !std::isfinite(len)) return Identity();
  a = DScale(a, 1.0 / len);
  return DToF(AxisRotation(degrees, a.x, a.y, a.z));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  DQ q = DUnit(DToD(*this));
  double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  degrees = float(2 * std::atan2(s, q.w) * kDegD);
  if (s > 1e-12) {
    axis = {float(q.x / s), float(q.y / s), float(q.z / s)};
  } else {
    axis = Vector3::Right();
  }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  D3 f = DToD(forward);
  double fLen = DLength(f);
  if (!(fLen > 0) || !std::isfinite(fLen)) return Identity();
  f = DScale(f, 1.0 / fLen);
  D3 r = DCross(DToD(up), f);
  double rLen = DLength(r);
  if (rLen < 1e-9 * std::max(1.0, DLength(DToD(up)))) return DToF(FromTo({0, 0, 1}, f));
  r = DScale(r, 1.0 / rLen);
  D3 u = DCross(f, r);
  return DToF(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  D3 a = DToD(from);
  D3 b = DToD(to);
  double aLen = DLength(a);
  double bLen = DLength(b);
  if (!(aLen > 0) || !(bLen > 0)) return Identity();
  return DToF(FromTo(DScale(a, 1.0 / aLen), DScale(b, 1.0 / bLen)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  float norm = Dot(q, q);
  if (!(norm > 0)) return {-q.x, -q.y, -q.z, q.w};
  return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  DQ ua = DUnit(DToD(a));
  DQ ub = DUnit(DToD(b));
  return float(2 * HalfAngle(ua, ub) * kDegD);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 0) return a;
  if (t == 1) return b;
  DQ ua = DUnit(DToD(a));
  DQ ub = DUnit(DToD(b));
  double theta = HalfAngle(ua, ub);
  DQ perpendicular = DSub(ub, DScale(ua, DDot(ua, ub)));
  double len = DLength(perpendicular);
  if (len < 1e-15) return DToF(ua);  // the same rotation
  perpendicular = DScale(perpendicular, 1.0 / len);
  // Walk the great circle from a through b: a cos(tθ) + e sin(tθ), e the unit tangent towards b.
  double angle = t * theta;
  return DToF(DUnit(DAdd(DScale(ua, std::cos(angle)), DScale(perpendicular, std::sin(angle)))));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return LerpUnclamped(a, b, t);
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  DQ da = DToD(a);
  DQ db = DToD(b);
  if (DDot(da, db) < 0) db = DScale(db, -1);  // the short way
  return DToF(DUnit(DAdd(da, DScale(DSub(db, da), t))));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0 || maxDegreesDelta >= angle) return to;
  double t = double(maxDegreesDelta) / angle;
  t = std::max(t, 1.0 - 180.0 / angle);  // turning away stops at the opposite rotation
  return SlerpUnclamped(from, to, float(t));
}

Quaternion Quaternion::Normalized() const { return DToF(DUnit(DToD(*this))); }

bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps) {
  auto near = [eps](const Quaternion& p, const Quaternion& q) {
    return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps &&
           std::fabs(p.z - q.z) <= eps && std::fabs(p.w - q.w) <= eps;
  };
  return near(a, b) || near(a, {-b.x, -b.y, -b.z, -b.w});
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace romp
