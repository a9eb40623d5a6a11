#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace romp {

// Text placed in the 3D scene (nicknames over characters, signs). It keeps its size in world
// units, so it shrinks with distance; facing the camera it always reads straight, otherwise
// it is squeezed as its object turns away. A dark plate behind it keeps it readable over any
// scenery and apart from its neighbours; a clear colour draws none.
class WorldLabel : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Height of a line in world units.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) { characterSize_ = s > 0 ? s : 0.01f; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  bool faceCamera() const { return faceCamera_; }
  void SetFaceCamera(bool on) { faceCamera_ = on; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  Color color_ = Color::White();
  Color backgroundColor_{0, 0, 0, 0.5f};
  float characterSize_ = 0.5f;
  bool faceCamera_ = true;
};

}  // namespace romp
