#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "PresentTestSupport.h"
#include "engine/Input.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Image.h"
#include "present/ui/RectMask.h"
#include "present/ui/Text.h"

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

  // Whether any pixel of the rectangle [x0, x1] × [y0, y1] (from the lower-left corner) is
  // bright: text drawn white on black.
  bool AnyBright(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        unsigned char px[4];
        if (ReadSdlGlPixel(*gl_, x, y, px) && px[0] > 128) return true;
      }
    return false;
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
  const Vector3 lit[] = {{1.2f, 0, 7}, {2, 0, 9},  {-3, 0, 5},
                         {0, 0, 4},    {3, 0, 12}, {-2.5f, 0, 10}};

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
TEST_F(GlPixelTest, TrilightAmbientLightsUpFacesBySkyAndDownFacesByGround) {
  // White boxes and no sun: each face shows just the ambient light it gets. The camera looks
  // up at the bottom of one box, down at the top of another and straight at a third's side.
  cam_->SetBackgroundColor(Color::Black());
  auto box = [&](const char* name, Vector3 at) {
    GameObject* o = app_->CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({2, 2, 2});
    o->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::White());
  };
  box("Above", {0, 2.5f, 7});
  box("Below", {0, -2.5f, 7});
  box("Aside", {-3, 0, 7});
  RenderSettings& rs = app_->Get<RenderSettings>();
  rs.ambientSkyColor = {0.5457247f, 0.708376f, 0.7379107f, 1};
  rs.ambientEquatorColor = {0.6448024f, 0.7576797f, 0.8490566f, 1};
  rs.ambientGroundColor = {0.1559265f, 0.1946179f, 0.2086369f, 1};
  rs.ambientLight = {0.3f, 0.2f, 0.1f, 1};

  struct Face {
    const char* what;
    Vector3 point;
    float normalY;
  };
  const Face faces[] = {{"the top of the box below faces up", {0, -1.5f, 7}, 1},
                        {"the bottom of the box above faces down", {0, 1.5f, 7}, -1},
                        {"the side of the box aside faces the camera", {-3, 0, 6}, 0}};
  for (AmbientMode mode : {AmbientMode::Trilight, AmbientMode::Flat}) {
    rs.ambientMode = mode;
    sim_.StepFrames(2);
    for (const Face& face : faces) {
      SCOPED_TRACE(testing::Message()
                   << (mode == AmbientMode::Flat ? "flat: " : "trilight: ") << face.what);
      Color expect = rs.AmbientFor(face.normalY);
      unsigned char px[4];
      PixelAt(face.point, px);
      EXPECT_NEAR(px[0], expect.r * 255, 2);
      EXPECT_NEAR(px[1], expect.g * 255, 2);
      EXPECT_NEAR(px[2], expect.b * 255, 2);
    }
  }
}
TEST_F(GlPixelTest, TextWrapsAtItsRectangleAndTurnsWithIt) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "needs the DejaVu Sans font (fonts-dejavu-core) for its square glyphs";
  cam_->SetBackgroundColor(Color::Black());
  GameObject* canvasObject = app_->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);  // canvas units are pixels
  // A word of three squares (at most 60 wide at size 20) fits in 70, two words do not.
  GameObject* wrapped = app_->CreateObject("Wrapped", canvasObject);
  wrapped->AddComponent<RectTransform>()->Place({0, 1}, {50, -60}, {70, 80});
  auto* t = wrapped->AddComponent<Text>("■■■ ■■■");
  t->SetFontSize(20);
  // Eight squares in a 160 × 30 rectangle turned a quarter: they run upwards.
  GameObject* turned = app_->CreateObject("Turned", canvasObject);
  auto* turnedRect = turned->AddComponent<RectTransform>();
  turnedRect->Place({0.5f, 0.5f}, {70, 0}, {160, 30});
  turnedRect->SetZRotation(90);
  auto* u = turned->AddComponent<Text>("■■■■■■■■");
  u->SetFontSize(20);
  u->SetAlignment(TextAnchor::MiddleCenter);
  sim_.StepFrames(2);

  // The wrapped label's box spans x 15..85 and y 140..220 (its top at 220): line one at
  // y 200..220, line two at 180..200, nothing past the first word on line one, nothing
  // below line two.
  EXPECT_TRUE(AnyBright(17, 206, 40, 214)) << "line one";
  EXPECT_TRUE(AnyBright(17, 186, 40, 194)) << "line two: the second word wrapped";
  EXPECT_FALSE(AnyBright(78, 200, 84, 219)) << "the first line stops at the box";
  EXPECT_FALSE(AnyBright(17, 150, 60, 170)) << "no third line";
  // The turned label is centred at (230, 120): its squares run along y, not along x.
  EXPECT_TRUE(AnyBright(226, 155, 234, 170)) << "above the centre, along the turned text";
  EXPECT_TRUE(AnyBright(226, 70, 234, 85)) << "below the centre";
  EXPECT_FALSE(AnyBright(260, 116, 290, 124)) << "right of the centre, across it";
  EXPECT_FALSE(AnyBright(170, 116, 200, 124)) << "left of the centre";
}
// Name tags and signs belong to the scene: a UI panel over one hides it, and a tag pushed to
// the screen's edge stays wholly on it.
TEST_F(GlPixelTest, WorldLabelsAreDrawnUnderTheUiAndKeptOnScreen) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "needs the DejaVu Sans font (fonts-dejavu-core) for its square glyphs";
  cam_->SetBackgroundColor(Color::Black());
  auto label = [&](const char* name, Vector3 at) {
    GameObject* o = app_->CreateObject(name);
    o->transform().SetPosition(at);
    auto* l = o->AddComponent<WorldLabel>();
    l->SetText("■■■■");
    l->SetCharacterSize(0.4f);
    l->SetBackgroundColor({0, 0, 0, 0});
    return l;
  };
  label("Covered", {0, 0, 5});
  // At the left edge of the view, half of it off screen (the view's size is known once a
  // frame has been drawn).
  sim_.StepFrames(1);
  Ray toEdge = cam_->ScreenPointToRay({0, 120});
  label("AtTheEdge", toEdge.GetPoint(5 / toEdge.direction.z));
  GameObject* canvasObject = app_->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  GameObject* panel = app_->CreateObject("Panel", canvasObject);
  panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {120, 60});
  auto* image = panel->AddComponent<Image>();
  image->SetColor({0.1f, 0.1f, 0.1f, 1});
  sim_.StepFrames(2);
  EXPECT_FALSE(AnyBright(140, 112, 180, 128)) << "the panel covers the label at the centre";
  EXPECT_TRUE(AnyBright(36, 112, 56, 128)) << "the edge label is pushed wholly on screen";

  panel->SetActive(false);
  sim_.StepFrames(2);
  EXPECT_TRUE(AnyBright(140, 112, 180, 128)) << "without the panel the label shows";
}
// A mask (a scroll view's viewport) shows only the part of what is under it that lies inside
// it: the GL backend clips as the draw list says.
TEST_F(GlPixelTest, AMaskClipsTheGraphicsUnderIt) {
  cam_->SetBackgroundColor(Color::Black());
  GameObject* canvasObject = app_->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  // The mask spans x 110..210, y 90..150; the white panel under it spans x 10..310, y 20..220.
  GameObject* view = app_->CreateObject("View", canvasObject);
  view->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {100, 60});
  view->AddComponent<RectMask>();
  GameObject* panel = app_->CreateObject("Panel", view);
  panel->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
  panel->AddComponent<Image>();
  sim_.StepFrames(2);
  // Lines across the panel, out from the mask's edges (each pixel read is a redraw).
  EXPECT_TRUE(AnyBright(158, 118, 162, 122)) << "inside the mask";
  EXPECT_FALSE(AnyBright(20, 120, 106, 120)) << "left of the mask";
  EXPECT_FALSE(AnyBright(214, 120, 300, 120)) << "right of the mask";
  EXPECT_FALSE(AnyBright(160, 154, 160, 210)) << "above the mask";
  EXPECT_FALSE(AnyBright(160, 30, 160, 86)) << "below the mask";
}
// Which pixels of a band of rows are bright, read from one redraw of the frame: row 0 is the
// band's bottom row.
struct InkMask {
  int width = 0, rows = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return ink[static_cast<size_t>(y * width + x)]; }
  int Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
  // Columns with any ink, and the widest run of blank columns between the first and last.
  int InkedColumns() const {
    int n = 0;
    for (int x = 0; x < width; ++x) n += ColumnInked(x);
    return n;
  }
  int WidestGap() const {
    int first = -1, last = -1, gap = 0, widest = 0;
    for (int x = 0; x < width; ++x)
      if (ColumnInked(x)) {
        if (first < 0) first = x;
        last = x;
      }
    for (int x = first; first >= 0 && x <= last; ++x) {
      gap = ColumnInked(x) ? 0 : gap + 1;
      widest = std::max(widest, gap);
    }
    return widest;
  }
  bool ColumnInked(int x) const {
    for (int y = 0; y < rows; ++y)
      if (At(x, y)) return true;
    return false;
  }
  // Pixels inked in exactly one of the two masks.
  int Differences(const InkMask& o) const {
    int n = 0;
    for (size_t i = 0; i < ink.size() && i < o.ink.size(); ++i) n += ink[i] != o.ink[i];
    return n;
  }
};

// Arabic and Chinese labels reach the screen as their own glyphs: not blank, not the
// missing-glyph mark repeated, and the Arabic letters joined into one stroke.
TEST_F(GlPixelTest, ArabicAndChineseLabelsAreDrawnWithTheirOwnGlyphs) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "needs DejaVu Sans (fonts-dejavu-core) for Arabic";
  if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"))
    GTEST_SKIP() << "needs WenQuanYi Micro Hei (fonts-wqy-microhei) for Chinese";
  cam_->SetBackgroundColor(Color::Black());
  GameObject* canvasObject = app_->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>()->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  // Bands 40 high from the top: y 200..240, 160..200, ... (from the bottom).
  const char* texts[] = {
      "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643",  // "مرحبا بك": 8 glyphs, no ligature
      "\uE000\uE000\uE000\uE000\uE000\uE000\uE000\uE000",  // 8 characters no font has
      "\u4F60\u5F97\u5230\u4E86\u5956\u91D1",              // "你得到了奖金"
      "\uE000\uE000\uE000\uE000\uE000\uE000",
      "\u0628\u0628\u0628\u0628\u0628",  // five behs: one joined stroke
      "\uFE8F\uFE8F\uFE8F\uFE8F\uFE8F",  // the isolated form five times: five letters
  };
  for (int i = 0; i < 6; ++i) {
    GameObject* o = app_->CreateObject("Label", canvasObject);
    o->AddComponent<RectTransform>()->Place({0, 1}, {160, -20.0f - 40.0f * i}, {300, 40});
    auto* t = o->AddComponent<Text>(texts[i]);
    t->SetFontSize(28);
    t->SetWrap(false);
  }
  sim_.StepFrames(2);
  std::vector<unsigned char> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadSdlGlFrame(*gl_, rgba, w, h));
  ASSERT_EQ(w, 320);
  auto band = [&](int i) {
    InkMask m;
    m.width = w;
    m.rows = 40;
    int bottom = h - 40 * (i + 1);
    for (int y = bottom; y < bottom + 40; ++y)
      for (int x = 0; x < w; ++x) m.ink.push_back(rgba[static_cast<size_t>((y * w + x) * 4)] > 128);
    return m;
  };
  InkMask arabic = band(0), missing8 = band(1), chinese = band(2), missing6 = band(3);
  InkMask joined = band(4), isolated = band(5);

  EXPECT_GT(arabic.InkedColumns(), 60) << "the Arabic label is drawn";
  EXPECT_GT(chinese.InkedColumns(), 100) << "the Chinese label is drawn";
  EXPECT_GT(missing8.Count(), 0) << "the missing-glyph mark is drawn too, to compare with";
  // Where every character fell back to the mark, the band would match its reference.
  EXPECT_GT(arabic.Differences(missing8), arabic.Count() / 2) << "Arabic is not marks";
  EXPECT_GT(chinese.Differences(missing6), chinese.Count() / 2) << "Chinese is not marks";
  // Joined letters touch; the same letters isolated stand apart.
  EXPECT_LE(joined.WidestGap(), 1) << "the behs are joined into one stroke";
  EXPECT_GE(isolated.WidestGap(), 2) << "isolated behs have gaps between them";
  EXPECT_LT(joined.InkedColumns(), isolated.InkedColumns()) << "joined forms are narrower";
}

// A desktop without an accelerometer: the steering keys act through the "Horizontal" axis
// only. A tilt made from them as well would double a key's steering and drift on after it.
TEST_F(GlPixelTest, HeldSteeringKeysLeaveTheAccelerometerAtRest) {
  Input& input = app_->input();
  for (KeyCode key : {KeyCode::D, KeyCode::A, KeyCode::RightArrow, KeyCode::LeftArrow}) {
    SCOPED_TRACE(static_cast<int>(key));
    input.FeedKey(key, true);
    sim_.StepFrames(30);
    EXPECT_NE(input.GetAxisRaw("Horizontal"), 0) << "the key is held";
    input.FeedKey(key, false);
    for (int frame = 0; frame < 10; ++frame) {
      EXPECT_FLOAT_EQ(input.acceleration().x, 0) << "frame " << frame << " after the release";
      EXPECT_FLOAT_EQ(input.acceleration().y, -1);
      sim_.StepFrames(1);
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
