#pragma once

#include <string>

#include "engine/Component.h"

namespace romp::game {

// Creates its template over the network when it starts, somewhere within 3 units of itself.
class QuickInstantiate : public Component {
 public:
  std::string _shablon;  // a template of the networked registry
  void Start() override;
};

}  // namespace romp::game
