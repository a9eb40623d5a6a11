/*
 * Lays children out in a line in two passes: the first measures the block and fits the group to
 * it, the second places each child and advances by its size plus the spacing.
 */
#include "present/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace romp {

void LinearLayoutGroup::LayOut() {
  std::vector<Child> kids = Children();
  const RectOffset& pad = padding();
  // Along the line: the sizes and the gaps; across it: the largest child.
  float along = 0, across = 0;
  for (const Child& c : kids) {
    along += vertical_ ? c.size.y : c.size.x;
    across = std::max(across, vertical_ ? c.size.x : c.size.y);
  }
  // The check matters because size() is unsigned and would wrap at zero. Sizes 100, 50 and 30 with
  // spacing 10 give 200.
  if (!kids.empty()) along += spacing_ * static_cast<float>(kids.size() - 1);
  Vector2 block = vertical_ ? Vector2{across, along} : Vector2{along, across};
  Fit({block.x + pad.left + pad.right, block.y + pad.top + pad.bottom});

  UiRect area = Area();
  float innerW = area.width - pad.left - pad.right;
  float innerH = area.height - pad.top - pad.bottom;
  Vector2 share = AlignmentShare();
  float x = pad.left + (innerW - block.x) * share.x;
  float y = pad.top + (innerH - block.y) * share.y;
  for (const Child& c : kids) {
    if (vertical_) {
      // Across the line each child uses its own free space, not the block's, so narrower children
      // align separately.
      Place(*c.rect, pad.left + (innerW - c.size.x) * share.x, y, c.size);
      y += c.size.y + spacing_;
    } else {
      Place(*c.rect, x, pad.top + (innerH - c.size.y) * share.y, c.size);
      x += c.size.x + spacing_;
    }
  }
}

}  // namespace romp
