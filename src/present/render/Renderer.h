#pragma once

#include <string>
#include <vector>

#include "present/render/FrameScene.h"

namespace romp {

class App;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class WorldLabel;

// What a quality level turns on.
struct QualityLevel {
  std::string name;
  bool shadows = true;
  int shadowMapSize = 2048;
  float shadowDistance = 60;  // shadows fade out towards this distance from the camera
  int msaaSamples = 4;
  float particleScale = 1;
};

// The rendering side of one app: the live cameras, renderers, lights, effects, lines and
// labels (each registers itself while enabled, in the order they were enabled), the quality
// levels, and the gathering of a frame into a FrameScene.
class Renderer {
 public:
  Renderer();

  void Register(Camera* c) { Add(cameras_, c); }
  void Unregister(Camera* c) { std::erase(cameras_, c); }
  void Register(MeshRenderer* r) { Add(meshes_, r); }
  void Unregister(MeshRenderer* r) { std::erase(meshes_, r); }
  void Register(Light* l) { Add(lights_, l); }
  void Unregister(Light* l) { std::erase(lights_, l); }
  void Register(ParticleEffect* p) { Add(particles_, p); }
  void Unregister(ParticleEffect* p) { std::erase(particles_, p); }
  void Register(LineRenderer* l) { Add(lines_, l); }
  void Unregister(LineRenderer* l) { std::erase(lines_, l); }
  void Register(WorldLabel* l) { Add(labels_, l); }
  void Unregister(WorldLabel* l) { std::erase(labels_, l); }

  Camera* MainCamera() const;
  size_t meshRendererCount() const { return meshes_.size(); }

  const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
  // Gives the app's settings these level names (when it has none yet).
  void InstallQualityLevels(App& app) const;
  const QualityLevel& CurrentQuality(App& app) const;

  // Gathers the frame: camera, light, settings, every live drawable, and the UI's list.
  void Gather(App& app, FrameScene& out) const;

 private:
  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    for (T* t : list)
      if (t == item) return;
    list.push_back(item);
  }

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<Light*> lights_;
  std::vector<ParticleEffect*> particles_;
  std::vector<LineRenderer*> lines_;
  std::vector<WorldLabel*> labels_;
  std::vector<QualityLevel> levels_;
};

}  // namespace romp
