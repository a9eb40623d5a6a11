#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "present/render/Matrix4.h"

namespace romp {

enum class CameraClearFlags { SolidColor, Skybox };

// A perspective camera looking along its object's forward axis. The camera that draws the
// frame is the enabled one tagged "MainCamera", else the first enabled one (lowest depth).
class Camera : public Component {
 public:
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetNearClipPlane(float d) { near_ = d > 1e-4f ? d : 1e-4f; }
  void SetFarClipPlane(float d) { far_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  float aspect() const;
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // Screen pixels (origin bottom-left) and, in z, the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Ray ScreenPointToRay(Vector2 screenPoint) const;

  // The camera that draws the frame of this app, or null.
  static Camera* main(App& app);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19f, 0.3f, 0.47f, 1};
  float depth_ = 0;
};

}  // namespace romp
