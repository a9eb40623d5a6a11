#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "present/ui/RichText.h"
#include "present/ui/UiTypes.h"

namespace romp {

class GameObject;

enum class UiDrawKind { Shape, Text };

// One thing the UI shows this frame, in screen pixels (origin bottom-left). Backends draw
// these; the null backend keeps them so tests can read what was on screen.
struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::Shape;
  const GameObject* object = nullptr;  // valid during the frame it was built in
  std::string objectName;
  Vector2 corners[4];  // lower-left, upper-left, upper-right, lower-right
  Color color;
  // Shapes.
  SpriteShape shape = SpriteShape::Rect;
  std::string spriteName;
  std::string textureName;  // raw images
  float fillAmount = 1;
  std::vector<Vector2> fan;  // a partial fill as a triangle fan (centre first); empty = whole
  // Text.
  std::string text;  // as written, tags included
  std::vector<TextRun> runs;
  float fontSize = 14;  // screen pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  // Set when a mask above clips it: only the part inside this screen rectangle shows.
  bool clipped = false;
  UiRect clip;
};

struct UiDrawList {
  std::vector<UiDrawCommand> commands;
  void Clear() { commands.clear(); }
  // The first text command whose object has this name, or null.
  const UiDrawCommand* FindText(std::string_view objectName) const;
  const UiDrawCommand* Find(std::string_view objectName) const;
  bool ShowsText(std::string_view fragment) const;
};

}  // namespace romp
