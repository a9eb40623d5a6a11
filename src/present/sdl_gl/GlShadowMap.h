#pragma once

#include <string>

namespace romp {

// The sun's depth texture and the framebuffer it is drawn through. The texture compares on
// lookup (a sampler2DShadow) with linear filtering, so one lookup already blends four texels.
// Nothing is allocated until a frame asks for shadows, and it is freed again when they are
// turned off. Needs a current GL context.
class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Compiles the depth-only program the casters are drawn with.
  bool Init(std::string* error);
  // Makes the texture `size` texels a side; false where the driver cannot draw into it.
  bool Ensure(int size);
  void Release();

  // Binds the map as the target with the depth program current and `lightViewProjection`
  // (column-major) as its view; the casters are then drawn with the usual mesh arrays.
  void Begin(const float* lightViewProjection);
  // Back to the framebuffer that was bound before Begin, with the given viewport.
  void End(int width, int height);

  unsigned texture() const { return texture_; }
  int size() const { return size_; }

 private:
  unsigned program_ = 0, texture_ = 0, framebuffer_ = 0;
  int uLightViewProj_ = -1;
  int size_ = 0;
  int previousFramebuffer_ = 0;
};

}  // namespace romp
