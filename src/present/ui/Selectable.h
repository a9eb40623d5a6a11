#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/ui/Graphic.h"
#include "present/ui/PointerTarget.h"
#include "present/ui/UiEvent.h"

namespace romp {

// Base of the interactive widgets: the interactable flag, the tint of the target graphic by
// state, and the raw pointer events (down, drag, up) that scenes bind to operations. The raw
// events fire whether or not the widget is interactable, as an event trigger would; clicks and
// value changes need it interactable.
class Selectable : public Component, public PointerTarget {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  bool isPressed() const { return pressed_; }

  struct Tints {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };
  Tints& tints() { return tints_; }

  UiEvent<> onPointerDown;
  UiEvent<> onDrag;
  UiEvent<> onPointerUp;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  ObjectRef<Graphic> targetGraphic_;
  Tints tints_;
};

}  // namespace romp
