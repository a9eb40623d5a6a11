/*
 * Follows a press on a widget and re-applies the matching tint each LateUpdate, so state changes
 * need no repaint call.
 */
#include "present/ui/Selectable.h"

#include "engine/GameObject.h"

namespace romp {

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  onPointerDown.Invoke();
}

void Selectable::OnDrag(const PointerEvent&) { onDrag.Invoke(); }

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  onPointerUp.Invoke();
}

void Selectable::LateUpdate() {
  if (Graphic* g = targetGraphic())
    g->SetTint(!interactable_ ? tints_.disabled : pressed_ ? tints_.pressed : tints_.normal);
}

// UiSystem sends no pointer-up to a disabled component, so without this reset it would still look
// pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace romp
