#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "present/render/Material.h"
#include "present/render/Matrix4.h"
#include "present/render/PrimitiveType.h"
#include "present/render/RenderSettings.h"
#include "present/ui/UiDrawList.h"

namespace romp {

class GameObject;

// Everything one frame shows, gathered from the scene in frame order. Backends draw it; the
// null backend keeps it for tests.
struct FrameScene {
  struct Mesh {
    const GameObject* object = nullptr;
    std::string objectName;
    PrimitiveType mesh = PrimitiveType::Box;
    Matrix4 model;
    Material material;
    bool outline = false;
    Color outlineColor;
    float outlineWidth = 0;
    bool castShadows = true;
  };
  struct Line {
    std::vector<Vector3> points;
    float startWidth = 0, endWidth = 0;
    Color startColor, endColor;
  };
  struct Point {
    Vector3 position;
    float size = 0;
    Color color;
  };
  struct Label {
    std::string objectName;
    std::string text;
    Vector2 screenPosition;  // centre, pixels from the lower-left corner
    float pixelHeight = 0;
    float squeeze = 1;  // horizontal scale when not facing the camera
    float depth = 0;    // distance along the view: nearer labels keep their place on screen
    Color color;
    Color backing;      // the plate behind the text; clear for none
  };

  int width = 0, height = 0;
  bool hasCamera = false;
  Matrix4 view, projection;
  Vector3 cameraPosition;
  float fieldOfView = 60, farClipPlane = 1000;
  bool clearToSky = false;
  Color clearColor;
  RenderSettings settings;
  bool hasLight = false;
  Vector3 lightDirection{0, -1, 0};  // the way the light travels
  Color lightColor;
  float lightIntensity = 0;
  bool shadows = false;      // the light casts shadows and the quality level allows them
  bool softShadows = false;  // filtered over several texels rather than one
  int shadowMapSize = 0;     // texels a side
  float shadowDistance = 0;  // how far from the camera shadows reach
  int qualityLevel = 0;

  std::vector<Mesh> meshes;
  std::vector<Line> lines;
  std::vector<Point> particles;
  std::vector<Label> labels;
  UiDrawList ui;
};

}  // namespace romp
