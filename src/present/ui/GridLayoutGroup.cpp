/*
 * Turns the number of active children into columns and rows, sizes the group to the resulting
 * block and places the children cell by cell. The column count comes from the width before the
 * fit, the positions from the rectangle after it.
 */
#include "present/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace romp {

int GridLayoutGroup::ColumnCount(int children) const {
  if (children <= 0) return 0;
  int columns = constraintCount_;
  if (constraint_ == GridConstraint::FixedRowCount) {
    // Rounded up so the children never need more rows than asked, though they may need fewer: 5
    // children with a count of 4 give 2 columns and so 3 rows.
    columns = (children + constraintCount_ - 1) / constraintCount_;
  } else if (constraint_ == GridConstraint::Flexible) {
    const RectOffset& pad = padding();
    float inner = Area().width - pad.left - pad.right;
    // With cells 100 wide, gaps of 10 and 320 inside the padding, (320 + 10) / 110 gives 3
    // columns.
    float step = cellSize_.x + spacing_.x;
    // The last column needs no gap after it; a hair of slack keeps exact fits.
    columns = step > 0 ? static_cast<int>(std::floor((inner + spacing_.x) / step + 1e-4f)) : 1;
  }
  return std::clamp(columns, 1, children);
}

void GridLayoutGroup::LayOut() {
  std::vector<Child> kids = Children();
  const RectOffset& pad = padding();
  int n = static_cast<int>(kids.size());
  int columns = ColumnCount(n);
  int rows = columns > 0 ? (n + columns - 1) / columns : 0;
  auto span = [](int count, float cell, float gap) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0;
  };
  Vector2 block{span(columns, cellSize_.x, spacing_.x), span(rows, cellSize_.y, spacing_.y)};
  Vector2 needed{block.x + pad.left + pad.right, block.y + pad.top + pad.bottom};
  // A flexible grid takes its columns from its width, so the width cannot follow them.
  if (constraint_ == GridConstraint::Flexible) needed.x = Area().width;
  Fit(needed);

  // Read again because Fit may have just resized the group.
  UiRect area = Area();
  Vector2 share = AlignmentShare();
  float x0 = pad.left + (area.width - pad.left - pad.right - block.x) * share.x;
  float y0 = pad.top + (area.height - pad.top - pad.bottom - block.y) * share.y;
  for (int i = 0; i < n; ++i) {
    float col = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    Place(*kids[static_cast<size_t>(i)].rect, x0 + col * (cellSize_.x + spacing_.x),
          y0 + row * (cellSize_.y + spacing_.y), cellSize_);
  }
}

}  // namespace romp
