#pragma once

#include "engine/Component.h"

namespace romp::game {

// The sibling game's button that always stays: it opens that game's store page.
class RivoRizarored : public Component {
 public:
  void Recomender();
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
