#pragma once

#include "engine/Component.h"

namespace romp::game {

// The sibling game's invitation button that goes away once the player has used it twice
// (counted in "zapuscalChallenge"); it hides when it next becomes active.
class DownloadGame : public Component {
 public:
  // Uses after which the button no longer shows.
  static constexpr int kUsesShown = 2;

  void OpenMarket();
  void OnEnable() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
