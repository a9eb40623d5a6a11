/*
 * Gives layout groups their shared steps: collecting children, fitting the group, and placing each
 * child. Rebuild works from the inside out, so a parent measures nested groups after they have
 * resized.
 */
#include "present/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "present/ui/RectTransform.h"

namespace romp {

void LayoutGroup::Rebuild() {
  // Looks at direct children only; a group below a plain child is not reached from here.
  for (const auto& child : gameObject().children())
    if (child->activeSelf())
      if (auto* group = child->GetComponent<LayoutGroup>(); group && group->enabled())
        group->Rebuild();
  if (GetComponent<RectTransform>()) LayOut();
}

std::vector<LayoutGroup::Child> LayoutGroup::Children() const {
  std::vector<Child> out;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) {
      UiRect r = rt->rect();
      out.push_back({rt, {r.width, r.height}});
    }
  }
  return out;
}

UiRect LayoutGroup::Area() const { return GetComponent<RectTransform>()->rect(); }

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
  Vector2 pivot = child.pivot();
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  // Anchored positions run upwards to the pivot, hence the minus: a 100 by 40 child with a centred
  // pivot at (10, 20) gets (60, -40).
  child.SetAnchoredPosition({x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)});
}

void LayoutGroup::Fit(Vector2 needed) {
  auto* rt = GetComponent<RectTransform>();
  UiRect r = rt->rect();
  Vector2 delta = rt->sizeDelta();
  // Adds the difference instead of setting the size, so the existing anchors are respected.
  if (fitWidth_) delta.x += needed.x - r.width;
  if (fitHeight_) delta.y += needed.y - r.height;
  rt->SetSizeDelta(delta);
}

Vector2 LayoutGroup::AlignmentShare() const {
  int i = static_cast<int>(alignment_);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace romp
