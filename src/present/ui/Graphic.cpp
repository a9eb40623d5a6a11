/*
 * Fills the fields that draw commands have in common, giving false for an object without a
 * RectTransform so that the caller can skip drawing it.
 */
#include "present/ui/Graphic.h"

#include "engine/GameObject.h"
#include "present/ui/RectTransform.h"

namespace romp {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::BeginCommand(UiDrawCommand& cmd, UiDrawKind kind) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  cmd.kind = kind;
  cmd.object = &gameObject();
  cmd.objectName = gameObject().name();
  rt->GetScreenCorners(cmd.corners);
  cmd.color = color_ * tint_;
  return true;
}

}  // namespace romp
