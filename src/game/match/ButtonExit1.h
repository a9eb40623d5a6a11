#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"

namespace romp::game {

class ProgressBar;

// The exit button of the scenes without a level synchroniser (courses, final results): stops
// the course marker, removes the local player's networked objects, shows an advert, leaves the
// room and goes back to the start menu.
class ButtonExit1 : public Component {
 public:
  ObjectRef<ProgressBar> progressBar;  // may be unset

  void ButtonX();
  void InvokeLoadScene();

  const OperationTable* Operations() const override;

 private:
  Routine DisconnectAndLoad();
};

}  // namespace romp::game
