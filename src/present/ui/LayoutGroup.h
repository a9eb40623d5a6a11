#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "present/ui/UiTypes.h"

namespace romp {

class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

// Base of the layout groups: places the active children of its object (those with a
// RectTransform) inside its rectangle less the padding, in child order, every LateUpdate and
// whenever code calls Rebuild. A child keeps its own size (a grid gives each its cell's); the
// group anchors it at the group's upper-left corner and sets its anchored position, keeping
// its pivot. The block of children sits in the free space as the child alignment says. Fitted
// on an axis, the group's own rectangle grows or shrinks to hold its children and padding
// (a scroll view's content).
class LayoutGroup : public Component {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  bool fitsWidth() const { return fitWidth_; }
  bool fitsHeight() const { return fitHeight_; }
  void SetFitToChildren(bool width, bool height) {
    fitWidth_ = width;
    fitHeight_ = height;
  }

  // Lays out the groups among the children first (their sizes may follow theirs), then this.
  void Rebuild();
  void LateUpdate() override { Rebuild(); }

 protected:
  struct Child {
    RectTransform* rect;
    Vector2 size;
  };
  virtual void LayOut() = 0;
  std::vector<Child> Children() const;
  // The group's rectangle in its own space.
  UiRect Area() const;
  // Puts a child's upper-left corner at (x, y) from the group's upper-left corner (y down).
  static void Place(RectTransform& child, float x, float y, Vector2 size);
  // Resizes the group on its fitted axes to `needed` (padding included).
  void Fit(Vector2 needed);
  // The alignment as shares of the free space: x from the left, y from the top.
  Vector2 AlignmentShare() const;

 private:
  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool fitWidth_ = false;
  bool fitHeight_ = false;
};

}  // namespace romp
