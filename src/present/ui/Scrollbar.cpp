/*
 * Keeps a value and a handle size, both clamped to 0 to 1, and shows them through the handle's
 * anchors. A press or drag becomes a value in SetFromPointer() and goes through SetValue(), which
 * fires onValueChanged on a change; ScrollRect writes its position back through the silent
 * SetValueWithoutNotify().
 */
#include "present/ui/Scrollbar.h"

#include "engine/math/Mathf.h"

namespace romp {

void Scrollbar::SetValue(float v) {
  v = Mathf::Clamp01(v);
  if (v == value_) return;
  value_ = v;
  PlaceHandle();
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Mathf::Clamp01(v);
  PlaceHandle();
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  PlaceHandle();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
  handle_ = r;
  PlaceHandle();
}

void Scrollbar::PlaceHandle() {
  RectTransform* h = handle_.Get();
  if (!h) return;
  // Value 0.5 with size 0.2 spans 0.4 to 0.6; value 1 puts hi exactly at the bar's end.
  float lo = value_ * (1 - size_), hi = lo + size_;
  if (direction_ == ScrollbarDirection::LeftToRight)
    h->SetAnchors({lo, 0}, {hi, 1});
  else
    h->SetAnchors({0, lo}, {1, hi});
  h->SetAnchoredPosition({0, 0});
  h->SetSizeDelta({0, 0});
}

void Scrollbar::SetFromPointer(Vector2 screenPoint) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !interactable()) return;
  bool ok = false;
  Vector2 local = rt->ScreenToLocal(screenPoint, &ok);
  if (!ok) return;
  UiRect r = rt->rect();
  // The handle's centre follows the pointer; its half-size keeps it inside the bar.
  float length = direction_ == ScrollbarDirection::LeftToRight ? r.width : r.height;
  float along = direction_ == ScrollbarDirection::LeftToRight ? local.x - r.x : local.y - r.y;
  float travel = length * (1 - size_);
  // A handle filling the bar has nowhere to go, and the division below would be by zero.
  if (travel <= 0) return;
  // On a bar 200 long with size 0.2, travel is 160, so a pointer at 100 gives (100 - 20) / 160 =
  // 0.5.
  SetValue((along - length * size_ * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  Selectable::OnDrag(e);
  SetFromPointer(e.position);
}

}  // namespace romp
