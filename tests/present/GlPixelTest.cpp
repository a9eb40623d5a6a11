#include <gtest/gtest.h>

#include <cstdlib>

#include "PresentTestSupport.h"
#include "present/render/Camera.h"
#include "present/render/MeshRenderer.h"

#ifdef ROMP_HAVE_SDL_GL
#include "present/sdl_gl/SdlGlBackend.h"
#endif

namespace romp::test {
namespace {

#ifdef ROMP_HAVE_SDL_GL
TEST(GlPixelTest, ClearColourAtCornerAndBoxAtItsProjectedCentre) {
  // With no display, SDL's offscreen driver still gives a GL context through EGL.
  if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlGlOptions options;
  options.width = 320;
  options.height = 240;
  options.hidden = true;
  options.audio = false;
  std::string error;
  auto backend = CreateSdlGlBackend(options, &error);
  if (!backend) GTEST_SKIP() << "no GL context can be had here: " << error;

  Simulation sim;
  App& app = sim.AddApp(QuietApp("gl"));
  PresentBackend& gl = *backend;
  Presentation::Attach(app, std::move(backend));
  GameObject* camObject = app.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  GameObject* box = app.CreateObject("Box");
  box->transform().SetPosition({1.5f, 0.5f, 8});
  box->transform().SetEulerAngles({20, 30, 0});
  auto* mr = box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0, 0, 1});
  mr->EditMaterial().unlit = true;  // exact colour, whatever the light
  sim.StepFrames(2);
  ASSERT_EQ(app.screen().width(), 320);

  unsigned char px[4];
  ASSERT_TRUE(ReadSdlGlPixel(gl, 1, 1, px));
  EXPECT_NEAR(px[0], 51, 2);
  EXPECT_NEAR(px[1], 102, 2);
  EXPECT_NEAR(px[2], 153, 2);
  Vector3 centre = cam->WorldToScreenPoint(box->transform().position());
  ASSERT_TRUE(ReadSdlGlPixel(gl, static_cast<int>(centre.x), static_cast<int>(centre.y), px));
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);
}
#else
TEST(GlPixelTest, ClearColourAtCornerAndBoxAtItsProjectedCentre) {
  GTEST_SKIP() << "built without the SDL/GL backend (SDL2, ImGui or OpenGL missing)";
}
#endif

}  // namespace
}  // namespace romp::test
