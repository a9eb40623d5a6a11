/*
 * Turns a FrameScene into GL draw calls. Init links the shader programs and builds the buffers,
 * and must succeed before Draw. Draw runs in a fixed order: the shadow map, the clear, the sky,
 * outlines, solid meshes, and last the blended lines and particles, which need the meshes' depth
 * to be complete. Meshes travel as instance records that AppendInstance packs and DrawInstances
 * uploads into one shared buffer. That record's layout is written down in three places
 * (AppendInstance, CreateMesh's attributes and the vertex shader's inputs), and they have to
 * change together.
 */
#include "present/sdl_gl/GlSceneRenderer.h"

// Must come before the GL headers: glext.h declares the newer entry points as callable functions
// only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "present/sdl_gl/GlMeshes.h"
#include "present/sdl_gl/GlProgram.h"

namespace romp {

namespace {

// 9 vec4 per instance: model (4), colour, pattern colour, uv scale and offset, flags, emission.
constexpr int kInstanceFloats = 36;

// Locations 0 to 2 advance per vertex, 3 to 11 per instance. The normal trick relies on the
// model's axes being perpendicular: an x axis scaled to (2, 0, 0) is divided by 4 and becomes
// (0.5, 0, 0), as the inverse transpose would give. uOutline is 0 or 1 and iFlags.z a width, so
// the ordinary pass leaves the position alone and the outline pass pushes it out along the normal
// in world units.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iPatternColor;
layout(location = 9) in vec4 iUv;
layout(location = 10) in vec4 iFlags;
layout(location = 11) in vec4 iEmission;
uniform mat4 uViewProj;
uniform float uOutline;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vPatternColor;
flat out vec4 vFlags;
out vec3 vEmission;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vShadow;
#endif
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  // Dividing each axis by its squared length gives the inverse transpose of a rotation-scale
  // matrix without an inverse per vertex.
  mat3 m3 = mat3(model);
  mat3 normalMatrix = mat3(m3[0] / dot(m3[0], m3[0]), m3[1] / dot(m3[1], m3[1]), m3[2] / dot(m3[2], m3[2]));
  vec3 n = normalize(normalMatrix * aNormal);
  vec4 world = model * vec4(aPos, 1.0);
  world.xyz += n * uOutline * iFlags.z;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * iUv.xy + iUv.zw;
  vColor = iColor;
  vPatternColor = iPatternColor;
  vFlags = iFlags;
  vEmission = iEmission.rgb;
#ifdef SHADOWS
  // Looking the map up a little off the surface keeps flat ground from shadowing itself.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProj * world;
}
)";

// Colour is built in order: pattern, light, emission, fog; unlit surfaces skip just the light. The
// checker at uv (0.3, 0.1) gives floor(1.2) + floor(0.4) = 1, which is odd, so the pattern colour
// is mixed in by its alpha. Linear fog starts at the camera: at distance 25 with an end of 100, f
// is 0.75 and a quarter of the result is fog. Sunlight uses textureLod because it is called inside
// a branch, where implicit derivatives are undefined.
const char* kMeshFs = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vPatternColor;
flat in vec4 vFlags;
in vec3 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;  // a flat ambient sends its one colour in all three
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec4 uFog;  // on, mode (0 linear, 1 exp, 2 exp2), density, end
uniform vec3 uFogColor;
uniform vec3 uCamera;
uniform float uOutline;
out vec4 fragColor;
#ifdef SHADOWS
precision highp sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;  // a texel on the map, where the fade starts and where it ends
in vec3 vShadow;
// How much sun reaches the fragment: 1 lit, 0 in shadow. Each lookup compares and blends four
// texels; soft shadows take four lookups a texel apart. Off the map counts as lit, and the
// shadow fades out towards the shadow distance rather than stopping at an edge.
float Sunlight(float fromCamera) {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 2
  float t = uShadowParams.x;
  float s = 0.25 * (textureLod(uShadowMap, p + vec3(-t, -t, 0.0), 0.0) +
                    textureLod(uShadowMap, p + vec3(t, -t, 0.0), 0.0) +
                    textureLod(uShadowMap, p + vec3(-t, t, 0.0), 0.0) +
                    textureLod(uShadowMap, p + vec3(t, t, 0.0), 0.0));
#else
  float s = textureLod(uShadowMap, p, 0.0);
#endif
  return mix(s, 1.0, clamp((fromCamera - uShadowParams.y) / (uShadowParams.z - uShadowParams.y), 0.0, 1.0));
}
#endif
// Sky from above, equator from the sides, ground from below.
vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                    : mix(uAmbientEquator, uAmbientGround, -n.y);
}
void main() {
  if (uOutline > 0.0) { fragColor = vec4(vPatternColor.rgb, 1.0); return; }
  float d = length(vWorld - uCamera);
  vec4 base = vColor;
  float pattern = 0.0;
  if (vFlags.x == 1.0) pattern = mod(floor(vUv.x * 4.0) + floor(vUv.y * 4.0), 2.0);
  else if (vFlags.x == 2.0) pattern = step(0.5, fract(vUv.x * 4.0));
  else if (vFlags.x == 3.0) pattern = step(length(fract(vUv * 4.0) - 0.5), 0.25);
  base.rgb = mix(base.rgb, vPatternColor.rgb, pattern * vPatternColor.a);
  vec3 lit = base.rgb;
  if (vFlags.y < 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    if (diffuse > 0.0) diffuse *= Sunlight(d);
#endif
    lit = base.rgb * (Ambient(n) + uLightColor * diffuse);
  }
  lit += vEmission;
  if (uFog.x > 0.5) {
    float f = uFog.y < 0.5 ? clamp((uFog.w - d) / max(uFog.w, 0.001), 0.0, 1.0)
            : uFog.y < 1.5 ? exp(-uFog.z * d) : exp(-(uFog.z * d) * (uFog.z * d));
    lit = mix(uFogColor, lit, f);
  }
  fragColor = vec4(lit, base.a);
}
)";

// Positions arrive in world space, so there is no model matrix; PushSegment has already turned the
// quads to the camera.
const char* kFlatVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kFlatFs = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Builds one oversized triangle from the vertex number alone: 0, 1 and 2 give (-1, -1), (3, -1)
// and (-1, 3), which covers the whole screen. The depth of 0.999 lies just inside the far plane,
// so it passes against a cleared depth buffer.
const char* kSkyVs = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.999, 1.0);
}
)";

// The gradient follows the height on the screen, horizon colour at the bottom edge and top colour
// at the upper one; the camera's pitch does not move it.
const char* kSkyFs = R"(
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uHorizon, uTop, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// Seven floats a vertex; the stride set up in Init and the division in DrawFlat both count on it.
void PushVertex(std::vector<float>& out, Vector3 p, const Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// Two triangles of a quad facing the camera around the segment a→b.
void PushSegment(std::vector<float>& out, Vector3 a, Vector3 b, float wa, float wb, Color ca,
                 Color cb, Vector3 camera) {
  Vector3 dir = b - a;
  // The side is perpendicular to the segment and to the line of sight at `a`. For a segment along
  // +x from the origin and a camera at (0, 0, 5) it is (0, -1, 0), so a width of 0.2 puts a0 at y
  // = 0.1 and a1 at y = -0.1.
  Vector3 side = Vector3::Cross(dir, camera - a).Normalized();
  Vector3 a0 = a - side * (wa * 0.5f), a1 = a + side * (wa * 0.5f);
  Vector3 b0 = b - side * (wb * 0.5f), b1 = b + side * (wb * 0.5f);
  // The two triangles share the diagonal a0–b1. Their winding depends on the view, which is why
  // they are drawn with culling off.
  PushVertex(out, a0, ca);
  PushVertex(out, a1, ca);
  PushVertex(out, b1, cb);
  PushVertex(out, a0, ca);
  PushVertex(out, b1, cb);
  PushVertex(out, b0, cb);
}

// One instance record (kInstanceFloats) of a mesh; outlines carry their colour as the pattern.
void AppendInstance(std::vector<float>& out, const FrameScene::Mesh& m, bool outline) {
  const Material& mat = m.material;
  // The order of these inserts is the order of attributes 3 to 11: 16 matrix floats, then five
  // groups of four, 36 in total. A group left out would shift each later field and instance.
  out.insert(out.end(), m.model.m, m.model.m + 16);
  out.insert(out.end(), {mat.color.r, mat.color.g, mat.color.b, mat.color.a});
  Color pc = outline ? m.outlineColor : mat.patternColor;
  out.insert(out.end(), {pc.r, pc.g, pc.b, pc.a});
  out.insert(out.end(),
             {mat.textureScale.x, mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y});
  // The shader compares the pattern with 1, 2 and 3, so the enum's numeric values are part of the
  // shader's interface. The fourth float is padding.
  out.insert(out.end(), {static_cast<float>(static_cast<int>(mat.pattern)), mat.unlit ? 1.f : 0.f,
                         m.outlineWidth, 0});
  out.insert(out.end(), {mat.emission.r, mat.emission.g, mat.emission.b, 0});
}

// A plane and a quad are seen from both sides.
bool IsTwoSided(int type) {
  return type == static_cast<int>(PrimitiveType::Plane) ||
         type == static_cast<int>(PrimitiveType::Quad);
}

}  // namespace

// The zero checks let this run after an Init that stopped halfway. The shadow map member frees its
// own GL objects after this body, so the context has to outlive the whole renderer.
GlSceneRenderer::~GlSceneRenderer() {
  for (const MeshBuffers* set : {meshes_, casterMeshes_})
    for (int t = 0; t < kPrimitiveTypeCount; ++t) {
      const MeshBuffers& m = set[t];
      if (m.vao) glDeleteVertexArrays(1, &m.vao);
      if (m.vbo) glDeleteBuffers(1, &m.vbo);
      if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (flatVbo_) glDeleteBuffers(1, &flatVbo_);
  if (flatVao_) glDeleteVertexArrays(1, &flatVao_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  for (auto& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (flatProgram_) glDeleteProgram(flatProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
}

bool GlSceneRenderer::Init(std::string* error) {
  // The position in this array is the index Draw picks a program by: 0 without shadows, 1 hard, 2
  // soft.
  const char* variants[3] = {"", "#define SHADOWS 1\n", "#define SHADOWS 2\n"};
  for (int v = 0; v < 3; ++v) {
    MeshProgram& p = programs_[v];
    p.id = GlProgram::Link(kMeshVs, kMeshFs, variants[v], error);
    if (!p.id) return false;
    // A uniform that a variant lacks gets location -1, which GL ignores when it is set.
    p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
    p.uLightDir = glGetUniformLocation(p.id, "uLightDir");
    p.uLightColor = glGetUniformLocation(p.id, "uLightColor");
    p.uAmbientSky = glGetUniformLocation(p.id, "uAmbientSky");
    p.uAmbientEquator = glGetUniformLocation(p.id, "uAmbientEquator");
    p.uAmbientGround = glGetUniformLocation(p.id, "uAmbientGround");
    p.uFog = glGetUniformLocation(p.id, "uFog");
    p.uFogColor = glGetUniformLocation(p.id, "uFogColor");
    p.uCamera = glGetUniformLocation(p.id, "uCamera");
    p.uOutline = glGetUniformLocation(p.id, "uOutline");
    p.uShadowMatrix = glGetUniformLocation(p.id, "uShadowMatrix");
    p.uShadowNormalOffset = glGetUniformLocation(p.id, "uShadowNormalOffset");
    p.uShadowParams = glGetUniformLocation(p.id, "uShadowParams");
    if (v > 0) {
      // The shadow map always sits on texture unit 1 (ImGui uses unit 0).
      glUseProgram(p.id);
      // glUniform1i acts on the current program, hence the glUseProgram before it. The value stays
      // with the program, so Draw never sends it again.
      glUniform1i(glGetUniformLocation(p.id, "uShadowMap"), 1);
    }
  }
  glUseProgram(0);
  flatProgram_ = GlProgram::Link(kFlatVs, kFlatFs, "", error);
  // The sky program is not tried after a failed flat one, so `error` is left as the first failure
  // set it.
  skyProgram_ = flatProgram_ ? GlProgram::Link(kSkyVs, kSkyFs, "", error) : 0;
  if (!skyProgram_ || !shadowMap_.Init(error)) return false;
  uFlatVP_ = glGetUniformLocation(flatProgram_, "uViewProj");
  uSkyTop_ = glGetUniformLocation(skyProgram_, "uTop");
  uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");

  // Has to exist before CreateMesh runs, because each mesh's vertex array records this buffer as
  // the source of its instance attributes.
  glGenBuffers(1, &instanceVbo_);
  for (int t = 0; t < kPrimitiveTypeCount; ++t) {
    CreateMesh(meshes_[t], static_cast<PrimitiveType>(t), false);
    CreateMesh(casterMeshes_[t], static_cast<PrimitiveType>(t), true);
  }
  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  // The sky reads no attributes, but a core profile refuses to draw without a vertex array bound,
  // so it gets an empty one.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  return glGetError() == GL_NO_ERROR;
}

// Uploads one primitive and records its whole input layout in a vertex array, so that drawing
// needs a single bind. The array is left bound; Init unbinds after the last one.
void GlSceneRenderer::CreateMesh(MeshBuffers& m, PrimitiveType type, bool coarse) {
  GlMeshData data = GlMeshes::Make(type, coarse);
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so this must happen while m.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)), data.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.indices.size());
  // A vertex is position (3), normal (3) and uv (2).
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // glVertexAttribPointer captures the array buffer bound at the time of the call. Switching here
  // makes the attributes below read instances; moved up, the mesh's own attributes would read them
  // too.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int a = 0; a < 9; ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(3 + a));
    // Each attribute is the next vec4 of the record: a = 4 is location 7, the colour, at byte 64,
    // just after the matrix.
    glVertexAttribPointer(static_cast<GLuint>(3 + a), 4, GL_FLOAT, GL_FALSE,
                          kInstanceFloats * sizeof(float),
                          reinterpret_cast<void*>(static_cast<size_t>(a) * 4 * sizeof(float)));
    // Advance once per instance instead of once per vertex.
    glVertexAttribDivisor(static_cast<GLuint>(3 + a), 1);
  }
}

void GlSceneRenderer::DrawSky(const FrameScene& f) {
  glUseProgram(skyProgram_);
  const Color& top = f.settings.skyColor;
  const Color& hor = f.settings.skyHorizonColor;
  glUniform3f(uSkyTop_, top.r, top.g, top.b);
  glUniform3f(uSkyHorizon_, hor.r, hor.g, hor.b);
  glBindVertexArray(skyVao_);
  // The sky must not write its depth, or geometry between 0.999 and the far plane would be hidden
  // behind it.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++drawCalls_;
}

void GlSceneRenderer::DrawFlat(const std::vector<float>& tris, const float* vp) {
  if (tris.empty()) return;
  glUseProgram(flatProgram_);
  glUniformMatrix4fv(uFlatVP_, 1, GL_FALSE, vp);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(float)), tris.data(),
               GL_STREAM_DRAW);
  // One quad is 42 floats, so 6 vertices.
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tris.size() / 7));
  ++drawCalls_;
}

void GlSceneRenderer::DrawInstances(const MeshBuffers& mb, const std::vector<float>& instances,
                                    bool twoSided) {
  // Kinds with no instances cost no draw call, and GL state is left as it was.
  if (instances.empty()) return;
  glBindVertexArray(mb.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Replacing the buffer's storage each time leaves the vertex arrays valid, as they refer to the
  // buffer by name. The caller has already chosen the program and its uniforms.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
               instances.data(), GL_STREAM_DRAW);
  // Culling is switched back on afterwards whatever it was before, so callers enter with it
  // enabled.
  if (twoSided) glDisable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, mb.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size() / kInstanceFloats));
  if (twoSided) glEnable(GL_CULL_FACE);
  ++drawCalls_;
}

bool GlSceneRenderer::DrawShadowMap(const FrameScene& f, int width, int height) {
  // On either failure Draw falls back to the program without shadows, and the frame is still
  // drawn.
  if (!shadowProjection_.Fit(f, f.shadowDistance, f.shadowMapSize)) return false;
  if (!shadowMap_.Ensure(f.shadowMapSize)) return false;
  for (auto& d : casterData_) d.clear();
  for (size_t i : shadowProjection_.casters()) {
    const FrameScene::Mesh& m = f.meshes[i];
    // The depth program reads just the matrix, but the full record is needed because the caster
    // arrays use the same 36-float stride.
    AppendInstance(casterData_[static_cast<int>(m.mesh)], m, false);
  }
  shadowMap_.Begin(shadowProjection_.lightViewProjection().m);
  // Begin leaves culling alone, so it is set here, as DrawInstances expects.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  for (int t = 0; t < kPrimitiveTypeCount; ++t)
    DrawInstances(casterMeshes_[t], casterData_[t], IsTwoSided(t));
  glDisable(GL_CULL_FACE);
  shadowMap_.End(width, height);
  return true;
}

void GlSceneRenderer::Draw(const FrameScene& f, int width, int height) {
  // Reset before the shadow pass, so that its draws are counted as well.
  drawCalls_ = 0;
  // Shadows off cost nothing: no pass, no texture, and a program without shadow lookups.
  shadowsDrawn_ = f.shadows && f.hasCamera && DrawShadowMap(f, width, height);
  // Tests the request, not shadowsDrawn_: a frame that wants shadows but has no camera or no fit
  // keeps the texture for later frames.
  if (!f.shadows && shadowMap_.texture()) shadowMap_.Release();
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor and the depth mask, so leftovers from other drawing would leave
  // part of the frame or its depth uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!f.hasCamera) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  if (f.clearToSky) DrawSky(f);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  // Meshes are drawn opaque: their alpha is written but not blended.
  glDisable(GL_BLEND);

  Matrix4 vp = f.projection * f.view;
  const MeshProgram& p = programs_[shadowsDrawn_ ? (f.softShadows ? 2 : 1) : 0];
  glUseProgram(p.id);
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, vp.m);
  Vector3 ld = f.lightDirection;
  // Without a light, ambient and emission are still there to show the meshes.
  Color lc = f.hasLight ? f.lightColor * f.lightIntensity : Color::Black();
  glUniform3f(p.uLightDir, ld.x, ld.y, ld.z);
  glUniform3f(p.uLightColor, lc.r, lc.g, lc.b);
  const RenderSettings& rs = f.settings;
  const bool trilight = rs.ambientMode == AmbientMode::Trilight;
  auto ambient = [](int location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); };
  ambient(p.uAmbientSky, trilight ? rs.ambientSkyColor : rs.ambientLight);
  ambient(p.uAmbientEquator, trilight ? rs.ambientEquatorColor : rs.ambientLight);
  ambient(p.uAmbientGround, trilight ? rs.ambientGroundColor : rs.ambientLight);
  glUniform4f(p.uFog, rs.fog ? 1.f : 0.f, static_cast<float>(static_cast<int>(rs.fogMode)),
              rs.fogDensity, rs.fogEndDistance);
  glUniform3f(p.uFogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
  glUniform3f(p.uCamera, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
  if (shadowsDrawn_) {
    const ShadowProjection& sp = shadowProjection_;
    glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, sp.shadowMatrix().m);
    // Offsets by one and a half texels in world units: a texel 0.04 wide moves the lookup 0.06
    // along the normal.
    glUniform1f(p.uShadowNormalOffset, sp.texelWorldSize() * 1.5f);
    // With a distance of 100 the fade runs from 85 to 100, so a shadow 92.5 away has half its
    // strength.
    glUniform3f(p.uShadowParams, 1.f / static_cast<float>(shadowMap_.size()), sp.distance() * 0.85f,
                sp.distance());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
  }

  // One instanced draw per mesh kind; outlines first, as inflated back faces.
  for (int pass = 0; pass < 2; ++pass) {
    bool outlinePass = pass == 0;
    // Culling front faces leaves the far side of the inflated copy. The mesh drawn next covers its
    // middle, and a rim stays visible.
    glCullFace(outlinePass ? GL_FRONT : GL_BACK);
    glUniform1f(p.uOutline, outlinePass ? 1.f : 0.f);
    for (int t = 0; t < kPrimitiveTypeCount; ++t) {
      instanceData_.clear();
      for (const auto& m : f.meshes)
        if (static_cast<int>(m.mesh) == t && (!outlinePass || m.outline))
          AppendInstance(instanceData_, m, outlinePass);
      // Outlines stay one-sided even for planes and quads: seen from the front, the copy pushed
      // along the normal would otherwise cover the surface itself.
      DrawInstances(meshes_[t], instanceData_, !outlinePass && IsTwoSided(t));
    }
  }
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  if (shadowsDrawn_) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }

  // Lines and particles: camera-facing quads with blending.
  flatData_.clear();
  // A line with fewer than two points yields no segment, which also keeps the divisions below away
  // from zero.
  for (const auto& l : f.lines)
    for (size_t i = 0; i + 1 < l.points.size(); ++i) {
      // Width and colour run by point number, not by length. With 5 points and widths from 1 to 0,
      // segment 1 spans t = 0.25 to 0.5 and narrows from 0.75 to 0.5; neighbours share t, so they
      // meet without a step.
      float t0 = static_cast<float>(i) / static_cast<float>(l.points.size() - 1);
      float t1 = static_cast<float>(i + 1) / static_cast<float>(l.points.size() - 1);
      PushSegment(flatData_, l.points[i], l.points[i + 1],
                  l.startWidth + (l.endWidth - l.startWidth) * t0,
                  l.startWidth + (l.endWidth - l.startWidth) * t1,
                  Color::Lerp(l.startColor, l.endColor, t0),
                  Color::Lerp(l.startColor, l.endColor, t1), f.cameraPosition);
    }
  // The inverse view takes camera axes to world space, which gives the direction that is
  // rightwards on screen.
  Matrix4 camWorld = Matrix4::Inverse(f.view);
  Vector3 right = camWorld.MultiplyVector({1, 0, 0}).Normalized();
  for (const auto& pt : f.particles) {
    // A particle is a segment as long as it is wide, so it comes out square: size 2 centred at x =
    // 5 runs from 4 to 6 when right is +x.
    Vector3 a = pt.position - right * (pt.size * 0.5f);
    Vector3 b = pt.position + right * (pt.size * 0.5f);
    PushSegment(flatData_, a, b, pt.size, pt.size, pt.color, pt.color, f.cameraPosition);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test stays on, so meshes hide what is behind them, but without depth writes
  // overlapping quads do not cut each other out. They blend in list order, lines before particles,
  // with no sorting by distance.
  glDepthMask(GL_FALSE);
  DrawFlat(flatData_, vp.m);
  // Depth writes are restored here; blending is left on and the depth test off for whatever draws
  // next.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace romp
