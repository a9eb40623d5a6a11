#pragma once

#include "engine/Component.h"
#include "present/ui/UiTypes.h"

namespace romp {

// Clips the graphics of its object and everything below it to its rectangle: what lies
// outside is neither drawn nor hit (a scroll view's viewport). Masks inside masks clip to
// their common part. A turned mask clips to its bounding box on screen.
class RectMask : public Component {
 public:
  // The clip in screen pixels.
  UiRect ScreenRect() const;
};

}  // namespace romp
