#include "present/ui/UiSystem.h"

#include <algorithm>
#include <functional>

#include "engine/App.h"
#include "present/ui/Canvas.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Graphic.h"
#include "present/ui/PointerTarget.h"
#include "present/ui/RectTransform.h"

namespace romp {

namespace {

// Visits the live graphics of a canvas tree in draw order (parents before children, siblings
// in order), skipping inactive objects and disabled graphics.
void VisitGraphics(const GameObject& o, const std::function<void(Graphic&)>& fn) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) fn(*g);
  for (const auto& child : o.children()) {
    // A nested canvas draws with its own tree, in the same order.
    VisitGraphics(*child, fn);
  }
}

}  // namespace

void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRoot()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 p) const {
  std::vector<Graphic*> hits;
  for (Canvas* c : SortedCanvases())
    VisitGraphics(c->gameObject(), [&](Graphic& g) {
      if (!g.raycastTarget()) return;
      RectTransform* rt = g.rectTransform();
      if (rt && RectTransform::RectangleContainsScreenPoint(*rt, p, nullptr)) hits.push_back(&g);
    });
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

void UiSystem::Down(int id, Vector2 p) {
  PointerState s;
  s.pressPosition = s.lastPosition = p;
  if (Dropdown* open = openDropdown_.Get()) {
    // An open list sits above everything; a press off it only closes it.
    s.listPress = true;
    s.listIndex = open->OptionAt(p);
    s.overUi = true;
    if (s.listIndex < 0) open->Hide();
    pointers_[id] = s;
    hover_[id] = true;
    return;
  }
  Graphic* hit = Raycast(p);
  s.overUi = hit != nullptr;
  Component* handler = HandlerOf(hit);
  s.target = handler;
  if (Component* f = focus_.Get(); f && f != handler) {
    if (auto* t = dynamic_cast<PointerTarget*>(f)) t->OnFocusLost();
    focus_.Reset();
  }
  pointers_[id] = s;
  hover_[id] = s.overUi;
  if (handler) {
    PointerEvent e{id, p, {0, 0}, p, false};
    dynamic_cast<PointerTarget*>(handler)->OnPointerDown(e);
  }
}

void UiSystem::Move(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState& s = it->second;
  if (p == s.lastPosition) return;
  Vector2 delta{p.x - s.lastPosition.x, p.y - s.lastPosition.y};
  s.lastPosition = p;
  Component* target = s.target.Get();
  auto* handler =
      target && target->isActiveAndEnabled() ? dynamic_cast<PointerTarget*>(target) : nullptr;
  Vector2 moved{p.x - s.pressPosition.x, p.y - s.pressPosition.y};
  if (!s.dragging && moved.Magnitude() >= kDragThreshold) {
    s.dragging = true;
    if (handler) handler->OnBeginDrag({id, p, delta, s.pressPosition, true});
  }
  if (s.dragging && handler) handler->OnDrag({id, p, delta, s.pressPosition, true});
}

void UiSystem::Up(int id, Vector2 p) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Move(id, p);
  PointerState s = it->second;
  pointers_.erase(it);
  hover_[id] = false;
  if (s.listPress) {
    Dropdown* open = openDropdown_.Get();
    if (open && !s.dragging && s.listIndex >= 0 && open->OptionAt(p) == s.listIndex)
      open->Choose(s.listIndex);
    return;
  }
  Component* target = s.target.Get();
  if (!target || !target->isActiveAndEnabled()) return;
  auto* handler = dynamic_cast<PointerTarget*>(target);
  PointerEvent e{id, p, {0, 0}, s.pressPosition, s.dragging};
  handler->OnPointerUp(e);
  if (s.dragging) {
    handler->OnEndDrag(e);
  } else if (HandlerOf(Raycast(p)) == target) {
    handler->OnPointerClick(e);
    if (handler->TakesFocus() && target->isActiveAndEnabled()) focus_ = target;
  }
}

void UiSystem::ProcessPointers(App& app) {
  const Input& in = app.input();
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
  if (in.GetMouseButtonDown(0) && !pointers_.count(kMouse)) Down(kMouse, m);
  if (pointers_.count(kMouse)) {
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0))
      Up(kMouse, m);
    else
      Move(kMouse, m);
  } else {
    hover_[kMouse] = Raycast(m) != nullptr;
  }
}

void UiSystem::BuildDrawList(UiDrawList& list) const {
  for (Canvas* c : SortedCanvases())
    VisitGraphics(c->gameObject(), [&](Graphic& g) { g.Populate(list); });
  if (Dropdown* d = openDropdown_.Get()) d->PopulateList(list);
}

void UiSystem::SetOpenDropdown(Dropdown* d) {
  Dropdown* old = openDropdown_.Get();
  openDropdown_ = d;
  if (old && old != d) old->Hide();
}

void UiSystem::SetFocus(Component* focused) {
  Component* old = focus_.Get();
  focus_ = focused;
  if (old && old != focused)
    if (auto* t = dynamic_cast<PointerTarget*>(old)) t->OnFocusLost();
}

void UiSystem::ClearFocus(Component* focused) {
  if (focus_.Get() == focused) focus_.Reset();
}

}  // namespace romp
