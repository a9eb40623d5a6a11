#pragma once

#include <string>
#include <vector>

#include "present/render/FrameScene.h"

namespace romp {

// Draws a FrameScene's 3D part with GL 3.3 core calls that GLES 3.0 also has: the sky or
// clear colour, instanced primitive meshes (one draw per mesh kind) lit by the sun and the
// ambient colour with fog and procedural patterns, outlines as inflated back faces, lines and
// particles as camera-facing quads. Needs a current GL context.
class GlSceneRenderer {
 public:
  GlSceneRenderer() = default;
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool Init(std::string* error);
  void Draw(const FrameScene& frame, int width, int height);
  int drawCallsLastFrame() const { return drawCalls_; }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  void DrawSky(const FrameScene& f);
  void DrawFlat(const std::vector<float>& triangles, const float* viewProjection);

  unsigned program_ = 0, flatProgram_ = 0, skyProgram_ = 0;
  MeshBuffers meshes_[kPrimitiveTypeCount];
  unsigned instanceVbo_ = 0;
  unsigned flatVao_ = 0, flatVbo_ = 0, skyVao_ = 0;
  std::vector<float> instanceData_;
  std::vector<float> flatData_;
  int drawCalls_ = 0;
  // Uniform locations.
  int uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uFog_ = -1,
      uFogColor_ = -1, uCamera_ = -1, uOutline_ = -1, uFlatVP_ = -1, uSkyTop_ = -1,
      uSkyHorizon_ = -1;
};

}  // namespace romp
