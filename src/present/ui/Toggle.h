#pragma once

#include "engine/ObjectRef.h"
#include "present/ui/Selectable.h"

namespace romp {

// An on/off switch. A click flips it and fires onValueChanged; code sets it with SetIsOn
// (fires when the value changes) or SetIsOnWithoutNotify (never fires).
class Toggle : public Selectable {
 public:
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Shown while on (the check mark).
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);

  UiEvent<bool> onValueChanged;
  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override { ShowState(); }

 private:
  void ShowState();
  bool isOn_ = false;
  ObjectRef<Graphic> graphic_;
};

}  // namespace romp
