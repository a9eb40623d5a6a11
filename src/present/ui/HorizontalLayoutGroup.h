#pragma once

#include "present/ui/LinearLayoutGroup.h"

namespace romp {

// Children side by side from the left (a tab bar, a carousel's strip).
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace romp
