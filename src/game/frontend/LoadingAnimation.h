#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Text;
}

namespace romp::game {

// The dots of a wait panel: ".", "..", "..." one after the other, a step every 0.3 s, so the
// player sees the game is still at work. It sits on the panel it animates; ClosePanelLoad
// hides that panel.
class LoadingAnimation : public Component {
 public:
  static constexpr float kStepSeconds = 0.3f;

  ObjectRef<Text> loadText;
  float speedAnim = kStepSeconds;  // seconds to the next step
  int numState = 0;                // the pattern shown next: 0 ".", 1 "..", 2 "..."

  void ClosePanelLoad();

  void OnEnable() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void Show(const char* dots);
};

}  // namespace romp::game
