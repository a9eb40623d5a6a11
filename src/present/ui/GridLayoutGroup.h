#pragma once

#include "present/ui/LayoutGroup.h"

namespace romp {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in cells of one size, row by row from the upper-left. Flexible fits as many
// columns as the width holds (at least one); the fixed constraints give the column or row
// count. A flexible grid fits only its height to its children.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s) { cellSize_ = s; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; }
  GridConstraint constraint() const { return constraint_; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraint(GridConstraint c, int count = 1) {
    constraint_ = c;
    constraintCount_ = count < 1 ? 1 : count;
  }
  // Columns the children take now (fewer than fit when there are fewer children).
  int ColumnCount(int children) const;

 protected:
  void LayOut() override;

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 1;
};

}  // namespace romp
