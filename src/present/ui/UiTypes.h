#pragma once

#include <cstddef>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace romp {

// A rectangle by its lower-left corner and size, in the units of the space it lives in.
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  bool Overlaps(const UiRect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  // The common part; empty (zero size) when they do not overlap.
  UiRect Intersection(const UiRect& o) const;
  // The smallest rectangle holding the points (corners, a fan).
  static UiRect Bounding(const Vector2* points, size_t count);
};

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  static Affine2 Multiply(const Affine2& m, const Affine2& n);  // n first
  static Affine2 TRS(Vector2 t, float zDegrees, Vector2 s);
  // A singular map (zero scale) gives nullopt-like identity with ok = false.
  Affine2 Inverse(bool* ok = nullptr) const;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class SpriteShape { Rect, RoundedRect, Circle };

// A sprite is drawn from its shape and tint; its name identifies it to game code and tests
// (icons, button faces). No image files are loaded.
struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  Color tint = Color::White();
  bool operator==(const Sprite&) const = default;
};

}  // namespace romp
