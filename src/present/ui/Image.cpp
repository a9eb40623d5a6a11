/*
 * Draws a sprite's rectangle whole or partly filled. Populate starts from the common command
 * fields; an empty fill adds no command, and a full one needs just the corners already set. For a
 * partial fill, FillPolygon gives the visible outline in local space, which Populate turns into a
 * fan and maps through the canvas to the screen.
 */
#include "present/ui/Image.h"

#include <cmath>

#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"

namespace romp {

namespace {

// Where the ray from the rectangle's centre at the given angle (degrees, 0 = right,
// counter-clockwise) leaves the rectangle.
Vector2 EdgePoint(const UiRect& r, float degrees) {
  float rad = degrees * 3.14159265358979f / 180.0f;
  float dx = std::cos(rad), dy = std::sin(rad);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // A ray nearly parallel to an axis never meets that pair of sides, so a huge distance lets the
  // other pair win the comparison below.
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  float t = tx < ty ? tx : ty;
  Vector2 c = r.center();
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::vector<Vector2> Image::FillPolygon() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  UiRect r = rt->rect();
  float f = type_ == ImageType::Filled ? fillAmount_ : 1;
  if (f <= 0) return {};
  if (type_ != ImageType::Filled || fillMethod_ != FillMethod::Radial360) {
    UiRect v = r;
    if (type_ == ImageType::Filled && fillMethod_ == FillMethod::Horizontal) {
      v.width = r.width * f;
      if (fillOrigin_ == 1) v.x = r.xMax() - v.width;
    } else if (type_ == ImageType::Filled && fillMethod_ == FillMethod::Vertical) {
      v.height = r.height * f;
      if (fillOrigin_ == 1) v.y = r.yMax() - v.height;
    }
    return {{v.x, v.y}, {v.x, v.yMax()}, {v.xMax(), v.yMax()}, {v.xMax(), v.y}};
  }
  // Counter-clockwise degrees for origins bottom, right, top and left; the mask keeps the index in
  // the table for other values.
  static constexpr float kOriginAngle[4] = {270, 0, 90, 180};
  float start = kOriginAngle[fillOrigin_ & 3];
  float sweep = 360 * f * (fillClockwise_ ? -1.0f : 1.0f);
  // One step per 5 degrees at most: a clockwise quarter from the bottom sweeps -90 in 18 steps,
  // from 270 to 180, with 19 edge points after the centre.
  int steps = static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f));
  if (steps < 1) steps = 1;
  std::vector<Vector2> fan{r.center()};
  for (int i = 0; i <= steps; ++i)
    fan.push_back(EdgePoint(r, start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
  return fan;
}

void Image::Populate(UiDrawList& list) const {
  UiDrawCommand cmd;
  if (!BeginCommand(cmd, UiDrawKind::Shape)) return;
  cmd.color = cmd.color * sprite_.tint;
  cmd.shape = sprite_.shape;
  cmd.spriteName = sprite_.name;
  cmd.fillAmount = type_ == ImageType::Filled ? fillAmount_ : 1;
  if (cmd.fillAmount <= 0) return;
  if (cmd.fillAmount < 1) {
    // A partial fill is drawn as a fan in screen space.
    RectTransform* rt = rectTransform();
    Affine2 m = rt->ToCanvas();
    Canvas* canvas = rt->rootCanvas();
    std::vector<Vector2> local = FillPolygon();
    bool radial = fillMethod_ == FillMethod::Radial360;
    if (!radial) local.insert(local.begin(), rt->rect().center());  // unify as a fan
    if (!radial) {
      // After the insertion the corners sit at 1 to 4, so 1 and 3 are opposite and their midpoint
      // is the centre of the visible part. Repeating the first corner closes the fan.
      Vector2 c{(local[1].x + local[3].x) * 0.5f, (local[1].y + local[3].y) * 0.5f};
      local[0] = c;
      local.push_back(local[1]);
    }
    for (auto& p : local) {
      Vector2 cp = m.Apply(p);
      cmd.fan.push_back(canvas ? canvas->CanvasToScreen(cp) : cp);
    }
  }
  list.commands.push_back(std::move(cmd));
}

}  // namespace romp
