#pragma once

#include "engine/Component.h"

namespace romp::game {

// The checkpoint courses' flag panel as the pieces below the courses see it: the save guide
// and the course runner's states (match) and the flag reward of an advert (services). The
// panel itself (`ChangeSpawn`, levels) derives from this; the callers find it by type, so
// a scene without a flag panel simply has none.
class FlagPanelHook : public Component {
 public:
  bool stay = true;  // the runner waits to respawn

  virtual void CheckInRun() {}     // the runner runs
  virtual void CheckInStay() {}    // the runner waits to respawn
  virtual void ClickToReward() {}  // a reward's flags: added while waiting, dropped while running
};

}  // namespace romp::game
