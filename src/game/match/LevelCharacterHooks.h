#pragma once

#include "engine/Component.h"

namespace romp::game {

// What the player states ask of the rest of a level character: its level control, revival,
// camera and sounds. The character's control shell, camera and sound player derive from this
// and override what they do; the player states call every hook component on their object, so
// a character without them still runs its states (it stands still and stays silent).
class LevelCharacterHooks : public Component {
 public:
  virtual void MyControl() {}      // the level's per-frame control while playing
  virtual void ResetPosition() {}  // revival: back to the level's start
  virtual void MoveCamera() {}     // every frame on the owner's client
  virtual void ResetCamera() {}    // revival: the camera's own reset
  virtual void Boom() {}           // blast sound
  virtual void BoomRevers() {}     // revival sound
  virtual void Falling() {}        // falling sound
  virtual void CheckInStay() {}    // checkpoint courses: the character waits for a tap
  virtual void CheckInRun() {}     // checkpoint courses: the character runs
};

}  // namespace romp::game
