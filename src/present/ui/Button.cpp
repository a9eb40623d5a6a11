/*
 * Turns a pointer click into onClick, but only while the button is interactable.
 */
#include "present/ui/Button.h"

namespace romp {

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable()) onClick.Invoke();
}

}  // namespace romp
