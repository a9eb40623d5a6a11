#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class PanelFinishLevel;
class TimerClock1;

// The obstacle run's end for the local runner: the level goes on by its clock after the
// runner reaches the end wall, so the player is shown that it finished and what comes next,
// counting down with the level clock ("Results in 47"), until the finish panel opens.
class RunFinishBanner : public Component {
 public:
  float finishZ = 0;  // the end wall's near face
  // How close to the wall counts as finished: the runner stops a little before it.
  float reach = 2;
  ObjectRef<GameObject> banner;  // inactive until the runner finishes
  ObjectRef<Text> followText;
  ObjectRef<TimerClock1> _timer;       // found by type when left empty
  ObjectRef<PanelFinishLevel> _panel;  // found by type when left empty

  bool Finished() const { return finished_; }

  void Update() override;

 private:
  bool RunnerAtTheEnd() const;
  bool finished_ = false;
};

}  // namespace romp::game
