#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "present/ui/UiDrawList.h"

namespace romp {

class RectTransform;

// Base of everything the UI draws. A graphic that catches touches (raycastTarget) takes the
// pointer over its rectangle, whether or not anything handles it.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Set by a selectable that uses this graphic to show its state (pressed, disabled, ...).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // Adds this graphic's commands to the frame's list.
  virtual void Populate(UiDrawList& list) const = 0;

 protected:
  // Fills the common fields (object, corners, colour) of a command.
  bool BeginCommand(UiDrawCommand& cmd, UiDrawKind kind) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace romp
