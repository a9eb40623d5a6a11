#pragma once

#include <string>

#include "engine/Component.h"

namespace romp::game {

// Creates its template over the network when it starts, where it stands.
class InstantiateExample : public Component {
 public:
  std::string _shablon;
  void Start() override;
};

}  // namespace romp::game
