#pragma once

#include "present/ui/Selectable.h"

namespace romp {

// A push button. onClick fires on a release over the button that was not a drag, while the
// button is interactable. Bind it to an operation with no argument, an int or a bool.
class Button : public Selectable {
 public:
  UiEvent<> onClick;
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace romp
