#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace romp {

// Where the world labels of a frame go on screen. A label is a box around its text (backing
// included) centred on its object's projection; the screen runs from (0, 0) at the lower-left
// corner to `screen`, y up.
namespace LabelLayout {

struct Box {
  Vector2 centre;
  Vector2 size;
  float depth = 0;    // distance from the camera: nearer labels keep their place
  bool shown = true;  // out: false when the label lies wholly off screen
};

// Gap left between two labels that had to be moved apart.
inline constexpr float kGap = 2;

// Keeps every label wholly on screen and clear of the nearer ones: a label that sticks out past
// an edge is pushed in; one wholly off screen is not shown; one that covers a nearer label
// moves above it (below, when there is no room above). A label taller or wider than the screen
// is centred on it.
void Place(std::vector<Box>& boxes, Vector2 screen);

}  // namespace LabelLayout

}  // namespace romp
