#pragma once

#include "present/ui/LinearLayoutGroup.h"

namespace romp {

// Children stacked from the top down (a list, a menu).
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace romp
