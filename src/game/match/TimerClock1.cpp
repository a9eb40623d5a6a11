/*
 * Turns the shared clock into a countdown. Start picks the level length from the room's mode, then
 * Update subtracts the clock each frame, redraws label and dial when the second changes, and ends
 * the level once the clock reaches the length.
 */
#include "game/match/TimerClock1.h"

#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/match/LevelFinishHook.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
constexpr int kSingleLevelSeconds = 300;
constexpr int kMixLevelSeconds = 60;
constexpr int kWarningSeconds = 5;  // the dial's warning animation starts here
}  // namespace

// With 0.75 left the right half is at -90 and the left stays empty; with 0.25 left the right is
// parked at 180 and the left is at -270 + 180 = -90.
TimerClock1::DialAngles TimerClock1::AnglesFor(float fractionLeft) {
  DialAngles a;
  if (fractionLeft > 0.49f) {
    a.right = (1 - fractionLeft) * -360;
  } else {
    a.right = 180;
    a.left = (1 - fractionLeft) * -360 + 180;
  }
  return a;
}

void TimerClock1::Start() {
  if (!_syncScreept1) _syncScreept1 = app().scenes().FindObjectOfType<SyncScreept1>();
  if (!_panelFinish) _panelFinish = app().scenes().FindObjectOfType<LevelFinishHook>();
  const int mode = RoomIntOr(app(), RoomKeys::kMode, Modes::kAnyOpenRoom);
  seconds = mode != Modes::kMix ? kSingleLevelSeconds : kMixLevelSeconds;
  int clock = _syncScreept1 ? _syncScreept1->serverTime : 0;
  // Starting both values equal holds back the first redraw until the second changes, so Show has
  // to paint the number here.
  timeLevel = oldTimeLevel = seconds - clock;
  Show();
}

void TimerClock1::Show() {
  if (Text* t = timerText.Get()) t->SetText(std::to_string(timeLevel));
}

void TimerClock1::Update() {
  // Without a synchroniser the clock reads 0 and the countdown stands at its full length.
  int clock = _syncScreept1 ? _syncScreept1->serverTime : 0;
  timeLevel = seconds - clock;
  if (clock >= seconds) {
    // Called every frame from here on; both ends take repeats (the state sends one event).
    if (PlayerStates_1* states = _playerStates_1.Get())
      states->statePers = PlayerStates_1::kFinished;
    if (LevelFinishHook* finish = _panelFinish.Get()) finish->OpenFinish();
    return;
  }
  // Also keeps the warning trigger below to one firing as the count lands on 5, rather than one
  // per frame.
  if (timeLevel == oldTimeLevel) return;
  if (timeLevel == kWarningSeconds)
    if (Animator* a = clockAnimator.Get()) a->SetTrigger("TriggerSrart");
  oldTimeLevel = timeLevel;
  equivalent = static_cast<float>(timeLevel) / static_cast<float>(seconds);
  if (equivalent < 0) return;
  Show();
  DialAngles angles = AnglesFor(equivalent);
  if (GameObject* right = clockRight.Get())
    right->transform().SetLocalEulerAngles({0, 0, angles.right});
  // Empty during the first half, which leaves the left half-dial in its current pose.
  if (angles.left)
    if (GameObject* left = clockLeft.Get())
      left->transform().SetLocalEulerAngles({0, 0, *angles.left});
}

}  // namespace romp::game
