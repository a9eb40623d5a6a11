#pragma once

#include "engine/ObjectRef.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Selectable.h"

namespace romp {

enum class ScrollbarDirection { LeftToRight, BottomToTop };

// A bar with a handle; the value (0–1) is where the handle sits. Dragging or pressing on the
// bar moves it and fires onValueChanged; SetValueWithoutNotify never fires.
class Scrollbar : public Selectable {
 public:
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The handle's share of the bar, 0–1.
  float size() const { return size_; }
  void SetSize(float s);
  ScrollbarDirection direction() const { return direction_; }
  void SetDirection(ScrollbarDirection d) { direction_ = d; }
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* r);

  UiEvent<float> onValueChanged;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool TakesDrag() const override { return true; }

 private:
  void SetFromPointer(Vector2 screenPoint);
  void PlaceHandle();
  float value_ = 0;
  float size_ = 0.2f;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  ObjectRef<RectTransform> handle_;
};

}  // namespace romp
