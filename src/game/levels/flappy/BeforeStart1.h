#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// The start countdown of a level character: "start: 10" down to "start: 1", then the
// character runs (its PersControls1lvl state 2, its body dynamic) unless it has finished, and
// the countdown's own object goes away. A crash brings it back with 2.4 s.
class BeforeStart1 : public Component {
 public:
  static constexpr const char* kLogLine = "Beforestart Screept";

  float timeToStart = 10;
  ObjectRef<Text> textTime;
  ObjectRef<GameObject> pers;  // the character carrying PersControls1lvl and its body

  void Update() override;

 private:
  void Release();
};

}  // namespace romp::game
