#pragma once

#include "engine/Component.h"

namespace romp::game {

// Carries "switch to offline play" across the load of the start menu: it lives through the
// load, waits for the menu to have started (its connection starts online), then calls the
// start menu's offline switch (FirstMenu's "SingleplayerButton") once and goes. Without a menu in a
// second it gives up with a warning.
class OfflinePlayRequest : public Component {
 public:
  static constexpr const char* kOfflineOperation = "SingleplayerButton";
  static constexpr float kPatienceSeconds = 1;

  static OfflinePlayRequest* Make(App& app);
  void Update() override;

 private:
  float waited_ = 0;
};

}  // namespace romp::game
