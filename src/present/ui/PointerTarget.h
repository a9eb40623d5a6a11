#pragma once

#include "engine/math/Vector2.h"

namespace romp {

// One pointer's event, in screen pixels.
struct PointerEvent {
  int pointerId = -1;  // a finger id, or -1 for the mouse
  Vector2 position;
  Vector2 delta;          // since the previous event of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;
  Vector2 scrollDelta;  // mouse wheel notches (x right, y away from the player)
};

// What a UI component implements to receive pointers. The event system sends every event of a
// press to the handler it went down on: down, then drag events once the pointer has moved past
// the drag threshold, then up; a click only when no drag happened and the pointer is released
// over the same handler.
class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // A handler that takes drags gets them even when the press went down on a widget inside it
  // that does not (a button in a scroll list); the widget still gets its down and up.
  virtual bool TakesDrag() const { return false; }
  // Sent to the drag handler when a press goes down, before any drag (stops a gliding list).
  virtual void OnPotentialDrag(const PointerEvent&) {}
  // The mouse wheel over it, or over a widget inside it.
  virtual bool TakesScroll() const { return false; }
  virtual void OnScroll(const PointerEvent&) {}
  // Keyboard focus (input fields): lost when a press lands anywhere else.
  virtual bool TakesFocus() const { return false; }
  virtual void OnFocusLost() {}
};

}  // namespace romp
