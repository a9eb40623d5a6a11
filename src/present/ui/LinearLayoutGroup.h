#pragma once

#include "present/ui/LayoutGroup.h"

namespace romp {

// Children in one row or one column, `spacing` apart; each is aligned across the line on its
// own. Use VerticalLayoutGroup or HorizontalLayoutGroup.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool isVertical() const { return vertical_; }

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void LayOut() override;

 private:
  bool vertical_;
  float spacing_ = 0;
};

}  // namespace romp
