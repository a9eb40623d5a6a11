/*
 * Steps a wait panel's text through one, two and three dots on a countdown timer.
 */
#include "game/frontend/LoadingAnimation.h"

#include "engine/App.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* LoadingAnimation::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ClosePanelLoad", &LoadingAnimation::ClosePanelLoad),
  };
  return &table;
}

void LoadingAnimation::ClosePanelLoad() { gameObject().SetActive(false); }

// Leaves numState and speedAnim alone, so a reopened panel shows three dots and then resumes the
// cycle where it stopped.
void LoadingAnimation::OnEnable() { Show("..."); }

void LoadingAnimation::Update() {
  speedAnim -= app().time().deltaTime();
  if (speedAnim >= 0) return;
  switch (numState) {
    case 0:
      Show(".");
      numState = 1;
      break;
    case 1:
      Show("..");
      numState = 2;
      break;
    case 2:
      Show("...");
      numState = 0;
      break;
    default:
      break;  // a state set from outside the cycle shows nothing new
  }
  // Restarts at the full 0.3 seconds, so a one-second frame still advances only one pattern.
  speedAnim = kStepSeconds;
}

void LoadingAnimation::Show(const char* dots) {
  if (Text* text = loadText.Get()) text->SetText(dots);
}

}  // namespace romp::game
