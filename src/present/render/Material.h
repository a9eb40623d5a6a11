#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace romp {

// Patterns drawn by the shader from texture coordinates, so materials need no image files.
enum class TexturePattern { None, Checker, Stripes, Dots };

// How a surface looks. A value: copying a material and changing the copy leaves the original
// alone, so swapping materials at run time is assigning one.
struct Material {
  std::string name = "Default";
  Color color = Color::White();
  TexturePattern pattern = TexturePattern::None;
  Color patternColor{0, 0, 0, 0.25f};  // blended over the colour where the pattern is set
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};  // scroll it for moving surfaces (belts, water)
  Color emission = Color::Black();
  bool unlit = false;
  bool operator==(const Material&) const = default;
};

}  // namespace romp
