/*
 * Turns a label into one text draw command, with its run sizes converted from canvas units to
 * screen pixels.
 */
#include "present/ui/Text.h"

#include <cmath>

#include "present/ui/RectTransform.h"

namespace romp {

std::vector<TextRun> Text::Runs() const {
  if (richText_) return RichText::Parse(text_, fontSize_, color());
  return {TextRun{text_, fontSize_, color(), false, false}};
}

void Text::Populate(UiDrawList& list) const {
  if (text_.empty()) return;
  UiDrawCommand cmd;
  if (!BeginCommand(cmd, UiDrawKind::Text)) return;
  // Canvas units to pixels: how long the rectangle's bottom edge came out on screen.
  float width = rectTransform()->rect().width;
  // Corners 0 and 3 are lower-left and lower-right: a label 200 units wide spanning 300 pixels
  // scales by 1.5, so size 14 becomes 21.
  float edge = std::hypot(cmd.corners[3].x - cmd.corners[0].x, cmd.corners[3].y - cmd.corners[0].y);
  float scale = width > 0 ? edge / width : 1;
  cmd.text = text_;
  cmd.runs = Runs();
  for (auto& r : cmd.runs) {
    r.size *= scale;
    r.color = r.color * tint();
  }
  cmd.fontSize = fontSize_ * scale;
  cmd.alignment = alignment_;
  cmd.wrap = wrap_;
  list.commands.push_back(std::move(cmd));
}

}  // namespace romp
