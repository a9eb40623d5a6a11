/*
 * Renders depth from the light into a texture that the mesh shaders later sample. Init comes
 * first, then Ensure for the wanted size, then Begin, the caster draws and End. Ensure and Begin
 * each remember the framebuffer that was bound, so the pass can sit inside a frame that targets
 * another one.
 */
#include "present/sdl_gl/GlShadowMap.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "present/sdl_gl/GlProgram.h"

namespace romp {

namespace {

// Only the pose of each instance matters here (the model matrix, attributes 3 to 6).
const char* kDepthVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Depth is written without any fragment output, so the body stays empty.
const char* kDepthFs = R"(
void main() {}
)";

}  // namespace

GlShadowMap::~GlShadowMap() {
  Release();
  if (program_) glDeleteProgram(program_);
}

bool GlShadowMap::Init(std::string* error) {
  program_ = GlProgram::Link(kDepthVs, kDepthFs, "", error);
  if (!program_) return false;
  uLightViewProj_ = glGetUniformLocation(program_, "uLightViewProj");
  return true;
}

bool GlShadowMap::Ensure(int size) {
  // The same size reuses the texture. After a failure texture_ is 0, so the next call tries again.
  if (texture_ && size == size_) return true;
  Release();
  GLint previous = 0;
  // The target in use may not be framebuffer 0, so it is read back and restored below.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // No border colour in GLES 3.0: the shader treats lookups off the map as lit instead.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup gives 1 where the fragment is no farther from the light than the stored depth, which
  // the mesh shader takes as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so colour drawing and reading are both turned off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  size_ = size;
  // Release also resets size_, so no half-made map stays behind.
  if (!complete) Release();
  return complete;
}

void GlShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  // Zeroed names make a second Release harmless and let texture() tell whether a map exists.
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

void GlShadowMap::Begin(const float* lightViewProjection) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Has to precede the clear, which would otherwise leave the old depths in place.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The slope-scaled part keeps surfaces that face the light at a grazing angle from
  // shadowing themselves; the shader's normal offset does the rest.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(uLightViewProj_, 1, GL_FALSE, lightViewProjection);
}

void GlShadowMap::End(int width, int height) {
  // Left on, the offset would shift the depths of the main pass too.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(0, 0, width, height);
}

}  // namespace romp
