#pragma once

#include <string>
#include <vector>

#include "present/render/FrameScene.h"
#include "present/render/ShadowProjection.h"
#include "present/sdl_gl/GlShadowMap.h"

namespace romp {

// Draws a FrameScene's 3D part with GL 3.3 core calls that GLES 3.0 also has: the sky or
// clear colour, instanced primitive meshes (one draw per mesh kind) lit by the sun and the
// ambient light (flat, or sky / equator / ground by the surface's facing) with fog and
// procedural patterns, the sun's shadow map when the frame asks for shadows, outlines as
// inflated back faces, lines and particles as camera-facing quads.
// Needs a current GL context.
class GlSceneRenderer {
 public:
  GlSceneRenderer() = default;
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  bool Init(std::string* error);
  void Draw(const FrameScene& frame, int width, int height);
  int drawCallsLastFrame() const { return drawCalls_; }
  bool shadowsLastFrame() const { return shadowsDrawn_; }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  // The lit mesh program in one variant: no shadows, hard shadows or soft ones. With shadows
  // off the program has no shadow code at all.
  struct MeshProgram {
    unsigned id = 0;
    int uViewProj = -1, uLightDir = -1, uLightColor = -1, uFog = -1, uFogColor = -1, uCamera = -1,
        uOutline = -1;
    int uAmbientSky = -1, uAmbientEquator = -1, uAmbientGround = -1;
    int uShadowMatrix = -1, uShadowNormalOffset = -1, uShadowParams = -1;
  };
  bool DrawShadowMap(const FrameScene& f, int width, int height);
  void CreateMesh(MeshBuffers& m, PrimitiveType type, bool coarse);
  void DrawInstances(const MeshBuffers& mesh, const std::vector<float>& instances, bool twoSided);
  void DrawSky(const FrameScene& f);
  void DrawFlat(const std::vector<float>& triangles, const float* viewProjection);

  MeshProgram programs_[3];
  unsigned flatProgram_ = 0, skyProgram_ = 0;
  MeshBuffers meshes_[kPrimitiveTypeCount];
  MeshBuffers casterMeshes_[kPrimitiveTypeCount];  // coarser, for the shadow map
  unsigned instanceVbo_ = 0;
  unsigned flatVao_ = 0, flatVbo_ = 0, skyVao_ = 0;
  std::vector<float> instanceData_;
  std::vector<float> casterData_[kPrimitiveTypeCount];
  std::vector<float> flatData_;
  ShadowProjection shadowProjection_;
  GlShadowMap shadowMap_;
  bool shadowsDrawn_ = false;
  int drawCalls_ = 0;
  int uFlatVP_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1;
};

}  // namespace romp
