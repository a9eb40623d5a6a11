#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Text;
}

namespace romp::game {

// Empties a label on cue (bound to an animation event or a button in the scene).
class ForAnimClearText : public Component {
 public:
  ObjectRef<Text> t;  // the first text among the children

  void ClearText();

  void Awake() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
