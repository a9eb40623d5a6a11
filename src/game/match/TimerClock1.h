#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class LevelFinishHook;
class PlayerStates_1;
class SyncScreept1;

// The level's countdown: the level length minus the shared clock, shown as seconds and as two
// half-dials. When the clock reaches the length the local character finishes and the finish
// panel opens.
class TimerClock1 : public Component {
 public:
  ObjectRef<Animator> clockAnimator;
  ObjectRef<Text> timerText;
  ObjectRef<GameObject> clockRight;
  ObjectRef<GameObject> clockLeft;
  int timeLevel = 60;
  int oldTimeLevel = 0;
  int seconds = 60;
  float equivalent = 1;
  ObjectRef<PlayerStates_1> _playerStates_1;  // the local character registers itself
  ObjectRef<LevelFinishHook> _panelFinish;    // found by type when left empty
  ObjectRef<SyncScreept1> _syncScreept1;

  // The half-dials' z rotations for a fraction left: the right one always turns; the left
  // one only once the right one has done its half.
  struct DialAngles {
    float right = 0;
    std::optional<float> left;
  };
  static DialAngles AnglesFor(float fractionLeft);

  void Start() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace romp::game
