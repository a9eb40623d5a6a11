#pragma once

#include <unordered_map>
#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "present/ui/UiDrawList.h"

namespace romp {

class App;
class Canvas;
class Component;
class Dropdown;
class Graphic;
class PointerTarget;

// The UI of one app: its canvases, which graphic is under each pointer, the routing of
// pointer events to widgets, keyboard focus and the frame's draw list. It runs right after
// the input state is built, before any Update, so the UI sees pointers first; game code asks
// IsPointerOverUi() to leave them alone.
class UiSystem {
 public:
  // Pixels a pointer must move from where it went down before the press becomes a drag.
  static constexpr float kDragThreshold = 10;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // The topmost graphic that catches touches under a screen point, or null.
  Graphic* Raycast(Vector2 screenPoint) const;
  // Every touch-catching graphic under the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  // A pointer (a finger id, or Input::kMousePointerId) is over a widget, or its press went down
  // on one: the press belongs to the UI until it is released.
  bool IsPointerOverUi(int pointerId) const;
  bool IsPointerOverUi() const;
  // The same for an app's UI; false when the app shows no UI.
  static bool IsOverUi(App& app, int pointerId);

  // Reads this frame's touches, mouse and wheel and sends the widgets their events. Masks
  // (RectMask) clip hit-testing as they clip drawing.
  void ProcessPointers(App& app);
  // What the canvases show this frame, back to front.
  void BuildDrawList(UiDrawList& list) const;

  void SetOpenDropdown(Dropdown* d);
  Dropdown* openDropdown() const { return openDropdown_.Get(); }
  void SetFocus(Component* focused);
  void ClearFocus(Component* focused);
  Component* focused() const { return focus_.Get(); }

 private:
  struct PointerState {
    ObjectRef<Component> target;      // the handler the press went down on
    ObjectRef<Component> dragTarget;  // who gets its drag: the nearest that takes drags
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool dragging = false;
    bool listPress = false;  // went down on an open dropdown's list
    int listIndex = -1;
    bool overUi = false;
  };
  std::vector<Canvas*> SortedCanvases() const;
  static Component* HandlerOf(Graphic* hit);
  static Component* DragHandlerOf(Graphic* hit);
  void Down(int id, Vector2 p);
  void Move(int id, Vector2 p);
  void Up(int id, Vector2 p);
  void Scroll(Vector2 p, Vector2 notches);

  std::vector<Canvas*> canvases_;
  std::unordered_map<int, PointerState> pointers_;
  std::unordered_map<int, bool> hover_;
  ObjectRef<Dropdown> openDropdown_;
  ObjectRef<Component> focus_;
};

}  // namespace romp
