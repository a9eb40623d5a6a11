#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PresentTestSupport.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"

#ifdef ROMP_HAVE_SDL_GL
#include "present/sdl_gl/SdlGlBackend.h"
#endif

namespace romp::test {
namespace {

#ifdef ROMP_HAVE_SDL_GL
// A 320×240 offscreen GL backend attached to one app with a main camera; the test is skipped,
// saying why, where no GL context can be had.
class GlPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    app_ = &sim_.AddApp(QuietApp("gl"));
    gl_ = backend.get();
    Presentation::Attach(*app_, std::move(backend));
    GameObject* camObject = app_->CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    cam_ = camObject->AddComponent<Camera>();
  }

  // The pixel under a world point, from the last frame drawn again.
  void PixelAt(Vector3 world, unsigned char px[4]) {
    Vector3 s = cam_->WorldToScreenPoint(world);
    ASSERT_GT(s.z, 0);
    ASSERT_GE(s.x, 0);
    ASSERT_LT(s.x, 320);
    ASSERT_GE(s.y, 0);
    ASSERT_LT(s.y, 240);
    ASSERT_TRUE(ReadSdlGlPixel(*gl_, static_cast<int>(s.x), static_cast<int>(s.y), px));
  }

  Simulation sim_;
  App* app_ = nullptr;
  PresentBackend* gl_ = nullptr;
  Camera* cam_ = nullptr;
};

TEST_F(GlPixelTest, ClearColourAtCornerAndBoxAtItsProjectedCentre) {
  cam_->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  GameObject* box = app_->CreateObject("Box");
  box->transform().SetPosition({1.5f, 0.5f, 8});
  box->transform().SetEulerAngles({20, 30, 0});
  auto* mr = box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0, 0, 1});
  mr->EditMaterial().unlit = true;  // exact colour, whatever the light
  sim_.StepFrames(2);
  ASSERT_EQ(app_->screen().width(), 320);

  unsigned char px[4];
  ASSERT_TRUE(ReadSdlGlPixel(*gl_, 1, 1, px));
  EXPECT_NEAR(px[0], 51, 2);
  EXPECT_NEAR(px[1], 102, 2);
  EXPECT_NEAR(px[2], 153, 2);
  PixelAt(box->transform().position(), px);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 0);
}

TEST_F(GlPixelTest, BoxShadowsTheGroundOnlyWithShadowsOn) {
  // Looking down at a box on flat ground, lit from the upper right at 45°: the box's shadow
  // falls on the ground to its left, where the camera sees past the box.
  cam_->transform().SetPosition({0, 5, 0});
  cam_->transform().SetEulerAngles({35, 0, 0});
  GameObject* ground = app_->CreateObject("Ground");
  ground->transform().SetLocalScale({3, 1, 3});
  ground->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.8f, 0.8f, 0.8f, 1});
  GameObject* box = app_->CreateObject("Box");
  box->transform().SetPosition({0, 0.5f, 7});
  box->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.5f, 0.5f, 0.9f, 1});
  GameObject* sunObject = app_->CreateObject("Sun");
  sunObject->transform().SetRotation(Quaternion::LookRotation(Vector3{-1, -1, 0}.Normalized()));
  Light* sun = sunObject->AddComponent<Light>();
  const Vector3 inShadow{-1, 0, 7};
  // Lit ground near and far, on both sides: any self-shadowing of the ground shows here.
  const Vector3 lit[] = {{1.2f, 0, 7}, {2, 0, 9}, {-3, 0, 5}, {0, 0, 4}, {3, 0, 12}, {-2.5f, 0, 10}};

  struct Case {
    const char* what;
    LightShadows shadows;
    int qualityLevel;  // 0 "Low", 1 "High"
    bool expectShadow;
  };
  const Case cases[] = {
      {"no shadows from the light", LightShadows::None, 1, false},
      {"soft shadows at High", LightShadows::Soft, 1, true},
      {"hard shadows at High", LightShadows::Hard, 1, true},
      {"soft shadows at Low", LightShadows::Soft, 0, false},
      {"hard shadows at Low", LightShadows::Hard, 0, false},
  };
  // The first case is the reference: the ground as it looks with no shadow map at all.
  unsigned char reference[std::size(lit)][4] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sun->SetShadows(c.shadows);
    app_->settings().SetQualityLevel(c.qualityLevel);
    sim_.StepFrames(2);
    ASSERT_EQ(Presentation::Of(*app_)->lastFrame().shadows, c.expectShadow);
    unsigned char shade[4], bright[4];
    PixelAt(inShadow, shade);
    PixelAt(lit[0], bright);
    if (&c == &cases[0])
      for (size_t i = 0; i < std::size(lit); ++i) PixelAt(lit[i], reference[i]);
    for (int ch = 0; ch < 3; ++ch) {
      if (c.expectShadow)
        EXPECT_LT(shade[ch] + 40, bright[ch]) << "channel " << ch;
      else
        EXPECT_NEAR(shade[ch], bright[ch], 1) << "channel " << ch;
    }
    for (size_t i = 0; i < std::size(lit); ++i) {
      unsigned char px[4];
      PixelAt(lit[i], px);
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(px[ch], reference[i][ch], 1) << "lit point " << i << " channel " << ch;
    }
  }
}
#else
TEST(GlPixelTest, ClearColourAtCornerAndBoxAtItsProjectedCentre) {
  GTEST_SKIP() << "built without the SDL/GL backend (SDL2, ImGui or OpenGL missing)";
}
#endif

}  // namespace
}  // namespace romp::test
