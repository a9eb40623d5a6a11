/*
 * Keeps the toggle's graphic in step with its on/off value: a change goes through ShowState first,
 * and onValueChanged fires only after that.
 */
#include "present/ui/Toggle.h"

#include "engine/GameObject.h"

namespace romp {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable()) SetIsOn(!isOn_);
}

}  // namespace romp
