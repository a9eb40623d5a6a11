/*
 * Routes pointer input to widgets and collects what the canvases draw. ProcessPointers turns
 * touches or the mouse into Down, Move and Up calls, which share one PointerState per pointer id
 * from press to release, so a widget pressed first keeps receiving that pointer's events. Raycasts
 * and the draw list walk the same canvas trees in the same order, which keeps what is hit in line
 * with what is seen. An open dropdown comes before all of this and takes presses and the wheel for
 * itself.
 */
#include "present/ui/UiSystem.h"

#include <algorithm>
#include <functional>

#include "engine/App.h"
#include "present/ui/Canvas.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Graphic.h"
#include "present/ui/PointerTarget.h"
#include "present/ui/RectMask.h"
#include "present/ui/RectTransform.h"

namespace romp {

namespace {

// The screen rectangle the masks above a graphic leave it, if any.
struct Clip {
  bool on = false;
  UiRect rect;
};
using GraphicVisitor = std::function<void(Graphic&, const Clip&)>;

// Visits the live graphics of a canvas tree in draw order (parents before children, siblings
// in order), skipping inactive objects and disabled graphics, with the clip each is under.
void VisitGraphics(const GameObject& o, Clip clip, const GraphicVisitor& fn) {
  if (!o.activeInHierarchy()) return;
  if (auto* mask = o.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
    UiRect r = mask->ScreenRect();
    // Nested masks narrow each other: x from 0 to 100 around 50 to 150 leaves 50 to 100. The clip
    // is passed by value, so a mask affects its own object and descendants, not its siblings.
    clip = {true, clip.on ? clip.rect.Intersection(r) : r};
  }
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) fn(*g, clip);
  for (const auto& child : o.children()) {
    // A nested canvas draws with its own tree, in the same order.
    VisitGraphics(*child, clip, fn);
  }
}

// Marks the commands a graphic just added with its clip; drops those wholly outside it.
void ApplyClip(UiDrawList& list, size_t first, const Clip& clip) {
  if (!clip.on) return;
  auto& cmds = list.commands;
  auto outside = [&](UiDrawCommand& c) {
    UiRect box = c.fan.empty() ? UiRect::Bounding(c.corners, 4)
                               : UiRect::Bounding(c.fan.data(), c.fan.size());
    c.clipped = true;
    c.clip = clip.rect;
    return !box.Overlaps(clip.rect);
  };
  // Starts at the graphic's first command, so commands from earlier graphics keep their own clips.
  cmds.erase(std::remove_if(cmds.begin() + static_cast<std::ptrdiff_t>(first), cmds.end(), outside),
             cmds.end());
}

// Null stands for a missing, disabled or inactive component as well as one that takes no pointer
// events, so callers need one check.
PointerTarget* Live(Component* c) {
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

}  // namespace

// Registering twice keeps one entry; a second would draw the canvas and hit-test it twice.
void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRoot()) roots.push_back(c);
  // Stable, so canvases with equal sorting orders stay in the order they were registered.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 p) const {
  std::vector<Graphic*> hits;
  for (Canvas* c : SortedCanvases())
    VisitGraphics(c->gameObject(), {}, [&](Graphic& g, const Clip& clip) {
      // A point outside the mask misses even where the graphic's own rectangle covers it, since
      // that part is not shown.
      if (!g.raycastTarget() || (clip.on && !clip.rect.Contains(p))) return;
      RectTransform* rt = g.rectTransform();
      if (rt && RectTransform::RectangleContainsScreenPoint(*rt, p, nullptr)) hits.push_back(&g);
    });
  // Graphics were gathered in draw order, so the last one is on top; reversed, the topmost comes
  // first, where Raycast takes it.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Graphic* UiSystem::Raycast(Vector2 p) const {
  auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  auto it = hover_.find(pointerId);
  return it != hover_.end() && it->second;
}

bool UiSystem::IsOverUi(App& app, int pointerId) {
  const UiSystem* ui = app.Find<UiSystem>();
  return ui && ui->IsPointerOverUi(pointerId);
}

bool UiSystem::IsPointerOverUi() const {
  for (const auto& [id, over] : hover_)
    if (over) return true;
  return false;
}

Component* UiSystem::HandlerOf(Graphic* hit) {
  // The nearest object, from the hit one up, with a live pointer handler.
  for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<PointerTarget*>(c.get()) && c->isActiveAndEnabled()) return c.get();
  return nullptr;
}

// Press and drag may go to different components: pressing a button inside a draggable parent
// presses the button but drags the parent. With no drag taker above the hit, the press handler
// gets the drag too.
Component* UiSystem::DragHandlerOf(Graphic* hit) {
  for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
    for (const auto& c : o->components())
      if (PointerTarget* t = Live(c.get()); t && t->TakesDrag()) return c.get();
  return HandlerOf(hit);
}

void UiSystem::Down(int id, Vector2 p) {
  PointerState s;
  s.pressPosition = s.lastPosition = p;
  if (Dropdown* open = openDropdown_.Get()) {
    // An open list sits above everything; a press off it only closes it.
    s.listPress = true;
    s.listIndex = open->OptionAt(p);
    s.overUi = true;
    if (s.listIndex < 0) open->Hide();
    // No target is recorded, so widgets beneath the list get nothing from this press, its drag or
    // its release.
    pointers_[id] = s;
    hover_[id] = true;
    return;
  }
  Graphic* hit = Raycast(p);
  s.overUi = hit != nullptr;
  Component* handler = HandlerOf(hit);
  s.target = handler;
  s.dragTarget = DragHandlerOf(hit);
  // Pressing the focused widget again keeps its focus; pressing anything else, empty space
  // included, takes it away before the new handler hears of the press.
  if (Component* f = focus_.Get(); f && f != handler) {
    if (auto* t = dynamic_cast<PointerTarget*>(f)) t->OnFocusLost();
    focus_.Reset();
  }
  // Stored before the handlers run, so one that asks IsPointerOverUi gets this press's answer.
  pointers_[id] = s;
  hover_[id] = s.overUi;
  PointerEvent e{id, p, {0, 0}, p, false, {}};
  if (handler) dynamic_cast<PointerTarget*>(handler)->OnPointerDown(e);
  if (PointerTarget* dragger = Live(s.dragTarget.Get())) dragger->OnPotentialDrag(e);
}

void UiSystem::Move(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  if (p == s.lastPosition) return;
  Vector2 delta{p.x - s.lastPosition.x, p.y - s.lastPosition.y};
  s.lastPosition = p;
  PointerTarget* dragger = Live(s.dragTarget.Get());
  Vector2 moved{p.x - s.pressPosition.x, p.y - s.pressPosition.y};
  PointerEvent e{id, p, delta, s.pressPosition, true, {}};
  // Measured from the press position, so many small moves add up to a drag. The move that crosses
  // the threshold sends OnBeginDrag and then OnDrag, and moving back does not undo the drag.
  if (!s.dragging && moved.Magnitude() >= kDragThreshold) {
    s.dragging = true;
    if (dragger) dragger->OnBeginDrag(e);
  }
  if (!s.dragging) return;
  if (s.listPress) {
    // Dragging an open list scrolls it: the rows follow the pointer.
    if (Dropdown* open = openDropdown_.Get()) open->ScrollListBy(delta.y);
  } else if (dragger) {
    dragger->OnDrag(e);
  }
}

void UiSystem::Up(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Delivers the last stretch of movement first, so a release far from the press counts as a drag
  // and not as a click.
  Move(id, p);
  // Copied because the erase below destroys the entry, which is gone before any handler runs.
  PointerState s = it->second;
  pointers_.erase(it);
  hover_[id] = false;
  if (s.listPress) {
    Dropdown* open = openDropdown_.Get();
    // Chooses only when press and release fall on the same row with no drag between, so scrolling
    // the list picks nothing.
    if (open && !s.dragging && s.listIndex >= 0 && open->OptionAt(p) == s.listIndex)
      open->Choose(s.listIndex);
    return;
  }
  Component* target = s.target.Get();
  PointerTarget* handler = Live(target);
  PointerEvent e{id, p, {0, 0}, s.pressPosition, s.dragging, {}};
  if (handler) handler->OnPointerUp(e);
  if (s.dragging) {
    if (PointerTarget* dragger = Live(s.dragTarget.Get())) dragger->OnEndDrag(e);
  } else if (handler && HandlerOf(Raycast(p)) == target) {
    // Reached only if the release resolves to the handler that was pressed; sliding onto another
    // widget cancels the click.
    handler->OnPointerClick(e);
    // Checked again because the click itself may have disabled the target.
    if (handler->TakesFocus() && target->isActiveAndEnabled()) focus_ = target;
  }
}

void UiSystem::Scroll(Vector2 p, Vector2 notches) {
  if (Dropdown* open = openDropdown_.Get()) {
    // The open list takes the wheel over it; elsewhere the wheel does nothing while it is open.
    if (open->OptionAt(p) != -2) open->ScrollListByRows(-notches.y);
    return;
  }
  Graphic* hit = Raycast(p);
  for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
    for (const auto& c : o->components())
      if (PointerTarget* t = Live(c.get()); t && t->TakesScroll()) {
        t->OnScroll({Input::kMousePointerId, p, {0, 0}, p, false, notches});
        // Stops at the innermost taker, so nested scroll areas do not move together.
        return;
      }
}

void UiSystem::ProcessPointers(App& app) {
  const Input& in = app.input();
  if (Vector2 wheel = in.mouseScrollDelta(); wheel != Vector2{}) Scroll(in.mousePosition(), wheel);
  // While touches are reported the mouse buttons and hover are left alone; only the wheel above is
  // still handled.
  if (in.touchCount() > 0) {
    for (const Touch& t : in.touches()) {
      switch (t.phase) {
        case TouchPhase::Began:
          Down(t.fingerId, t.position);
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          Move(t.fingerId, t.position);
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          if (!pointers_.count(t.fingerId)) Down(t.fingerId, t.position);  // a tap within a frame
          Up(t.fingerId, t.position);
          break;
      }
    }
    return;
  }
  constexpr int kMouse = Input::kMousePointerId;
  Vector2 m = in.mousePosition();
  // A press and release within one frame both count: Down runs here and Up just below.
  if (in.GetMouseButtonDown(0) && !pointers_.count(kMouse)) Down(kMouse, m);
  if (pointers_.count(kMouse)) {
    // The second test ends the press even if the frame with the button-up was missed.
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0))
      Up(kMouse, m);
    else
      Move(kMouse, m);
  } else {
    // With no button press in progress, hover follows whatever graphic is under the cursor.
    hover_[kMouse] = Raycast(m) != nullptr;
  }
}

void UiSystem::BuildDrawList(UiDrawList& list) const {
  for (Canvas* c : SortedCanvases())
    VisitGraphics(c->gameObject(), {}, [&](Graphic& g, const Clip& clip) {
      size_t first = list.commands.size();
      g.Populate(list);
      ApplyClip(list, first, clip);
    });
  // Added last and without a clip from here, so the list draws over every canvas.
  if (Dropdown* d = openDropdown_.Get()) d->PopulateList(list);
}

void UiSystem::SetOpenDropdown(Dropdown* d) {
  Dropdown* old = openDropdown_.Get();
  // Stored before the old list is hidden, so code run by Hide already finds the new one in place.
  openDropdown_ = d;
  if (old && old != d) old->Hide();
}

void UiSystem::SetFocus(Component* focused) {
  Component* old = focus_.Get();
  // Replaced before OnFocusLost, so that callback already sees the new focus.
  focus_ = focused;
  if (old && old != focused)
    if (auto* t = dynamic_cast<PointerTarget*>(old)) t->OnFocusLost();
}

void UiSystem::ClearFocus(Component* focused) {
  // Does nothing if focus has moved on, so a widget letting go late cannot take it from another.
  // No OnFocusLost is sent.
  if (focus_.Get() == focused) focus_.Reset();
}

}  // namespace romp
