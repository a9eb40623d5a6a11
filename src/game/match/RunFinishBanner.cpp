/*
 * Shows a banner once the local runner is near the end wall, then rewrites its countdown each
 * frame until the finish panel opens. The runner is reached through the level timer, so nothing is
 * detected before a timer is found.
 */
#include "game/match/RunFinishBanner.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/match/PanelFinishLevel.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/TimerClock1.h"
#include "present/ui/Text.h"

namespace romp::game {

bool RunFinishBanner::RunnerAtTheEnd() const {
  const TimerClock1* timer = _timer.Get();
  const PlayerStates_1* runner = timer ? timer->_playerStates_1.Get() : nullptr;
  // With the wall at 100 and a reach of 2, z 98 already counts.
  return runner && runner->transform().position().z >= finishZ - reach;
}

void RunFinishBanner::Update() {
  if (!_timer) _timer = app().scenes().FindObjectOfType<TimerClock1>();
  if (!_panel) _panel = app().scenes().FindObjectOfType<PanelFinishLevel>();
  GameObject* shown = banner.Get();
  const PanelFinishLevel* panel = _panel.Get();
  // The finish panel takes over when the level time is over.
  if (panel && panel->IsOpen()) {
    if (shown && shown->activeSelf()) shown->SetActive(false);
    return;
  }
  if (!finished_ && RunnerAtTheEnd()) {
    // Stays set, so a runner who moves back keeps the banner.
    finished_ = true;
    if (shown) shown->SetActive(true);
  }
  if (!finished_) return;
  const TimerClock1* timer = _timer.Get();
  if (Text* t = followText.Get(); t && panel && timer)
    t->SetText(panel->FollowingText() + " " + std::to_string(std::max(0, timer->timeLevel)));
}

}  // namespace romp::game
