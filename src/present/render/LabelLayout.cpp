#include "present/render/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace romp::LabelLayout {

namespace {

bool Overlap(const Box& a, const Box& b) {
  return std::abs(a.centre.x - b.centre.x) * 2 < a.size.x + b.size.x &&
         std::abs(a.centre.y - b.centre.y) * 2 < a.size.y + b.size.y;
}

float ClampAxis(float centre, float size, float screen) {
  if (size >= screen) return screen * 0.5f;
  return std::clamp(centre, size * 0.5f, screen - size * 0.5f);
}

bool WhollyOff(const Box& b, Vector2 screen) {
  return b.centre.x + b.size.x * 0.5f <= 0 || b.centre.x - b.size.x * 0.5f >= screen.x ||
         b.centre.y + b.size.y * 0.5f <= 0 || b.centre.y - b.size.y * 0.5f >= screen.y;
}

// Moves `b` off the first placed box it covers: above it, or below it when that leaves the
// screen. Returns false when it covered none.
bool StepClear(Box& b, const std::vector<const Box*>& placed, Vector2 screen) {
  for (const Box* p : placed) {
    if (!Overlap(b, *p)) continue;
    float above = p->centre.y + (p->size.y + b.size.y) * 0.5f + kGap;
    if (above + b.size.y * 0.5f <= screen.y)
      b.centre.y = above;
    else
      b.centre.y = p->centre.y - (p->size.y + b.size.y) * 0.5f - kGap;
    return true;
  }
  return false;
}

}  // namespace

void Place(std::vector<Box>& boxes, Vector2 screen) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return boxes[a].depth < boxes[b].depth; });
  std::vector<const Box*> placed;
  for (size_t i : order) {
    Box& b = boxes[i];
    b.shown = !WhollyOff(b, screen);
    if (!b.shown) continue;
    b.centre = {ClampAxis(b.centre.x, b.size.x, screen.x),
                ClampAxis(b.centre.y, b.size.y, screen.y)};
    // Each step clears one nearer label; a crowd that leaves no room keeps the last try.
    for (size_t step = 0; step <= placed.size() && StepClear(b, placed, screen); ++step)
      b.centre.y = ClampAxis(b.centre.y, b.size.y, screen.y);
    placed.push_back(&b);
  }
}

}  // namespace romp::LabelLayout
