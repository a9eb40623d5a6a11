/*
 * Bounds the object's four screen corners; without a RectTransform the rectangle is a default one.
 */
#include "present/ui/RectMask.h"

#include "present/ui/RectTransform.h"

namespace romp {

UiRect RectMask::ScreenRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Vector2 corners[4];
  rt->GetScreenCorners(corners);
  return UiRect::Bounding(corners, 4);
}

}  // namespace romp
