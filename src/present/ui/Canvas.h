#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "present/ui/UiTypes.h"

namespace romp {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. Screen-space canvases cover the screen and scale their units to it;
// a world-space canvas is a rectangle (its RectTransform's size) in the 3D scene.
class Canvas : public Component {
 public:
  CanvasRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode m) { renderMode_ = m; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* c);

  CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  // 0 follows the width, 1 the height, in between blends them (logarithmically).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  void SetConstantScaleFactor(float s) { constantScale_ = s > 0 ? s : 1; }

  // No canvas above it: it draws its own tree (a nested canvas draws as part of its root's).
  bool isRoot() const;
  // Screen pixels per canvas unit (screen-space canvases).
  float scaleFactor() const;
  // The canvas's own rectangle, in canvas units with the origin at the lower-left corner.
  UiRect canvasRect() const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  // Screen point to canvas units; through the camera for a world-space canvas. Nullopt when
  // the ray misses the canvas plane.
  std::optional<Vector2> ScreenToCanvas(Vector2 screenPoint, const Camera* camera) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  const Camera* EffectiveCamera(const Camera* given) const;

  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  ObjectRef<Camera> worldCamera_;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1280, 720};
  float match_ = 0.5f;
  float constantScale_ = 1;
};

}  // namespace romp
