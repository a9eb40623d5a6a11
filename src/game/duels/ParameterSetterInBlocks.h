#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class Text;
}  // namespace romp

namespace romp::game {

class SyncScreept2;

// On every duel's root: as the duel opens it gives the phase clock the duel's length,
// announces the duel's name and length, and puts the sound bank's pitch back to normal.
class ParameterSetterInBlocks : public Component {
 public:
  static constexpr const char* kNameLabel = "Text Name Level";
  static constexpr const char* kTimeLabel = "TextTimeLevel";

  ObjectRef<SyncScreept2> syncScreept2;
  int levelTime = 30;
  ObjectRef<Text> textNameLevel;  // found by name when not set
  ObjectRef<Animator> animatorText;
  std::string nameLevel;

  void OnEnable() override;
};

}  // namespace romp::game
