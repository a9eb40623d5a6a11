// A frame of a busy scene through the GL backend, drawn offscreen: 500 primitives (all six
// kinds, a fifth outlined, fog and sky on, the sun's soft shadows on or off) and 60 UI widgets
// (buttons with labels, filled bars, toggles). Reports the main thread's CPU time per frame
// (the target is under 4 ms on one core) and the wall time, which with a software GL driver
// includes its rasterising. ROMP_BENCH_SCREENSHOT=FILE writes a picture of the scene (with
// shadows) first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/App.h"
#include "present/Presentation.h"
#include "present/null/NullBackend.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/render/MeshRenderer.h"
#include "present/render/RenderSettings.h"
#include "present/sdl_gl/SdlGlBackend.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace {

using namespace romp;

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Light* BuildScene(App& app) {
  GameObject* camObject = app.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().SetPosition({0, 9, -22});
  camObject->transform().SetEulerAngles({22, 0, 0});
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::Skybox);
  GameObject* sun = app.CreateObject("Sun");
  // Low and from the front left, so the shadows fall sideways where the camera sees them.
  sun->transform().SetEulerAngles({40, -105, 0});
  Light* light = sun->AddComponent<Light>();
  RenderSettings& rs = app.Get<RenderSettings>();
  rs.fog = true;
  rs.fogDensity = 0.012f;
  rs.fogColor = rs.skyHorizonColor;

  GameObject* floor = app.CreateObject("Floor");
  floor->transform().SetLocalScale({6, 1, 6});
  auto* fr = floor->AddComponent<MeshRenderer>(PrimitiveType::Plane, Color{0.45f, 0.7f, 0.4f, 1});
  fr->EditMaterial().pattern = TexturePattern::Checker;
  fr->EditMaterial().textureScale = {6, 6};
  const PrimitiveType kinds[] = {PrimitiveType::Box,     PrimitiveType::Sphere,
                                 PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                 PrimitiveType::Box,     PrimitiveType::Quad};
  for (int i = 0; i < 499; ++i) {
    GameObject* o = app.CreateObject("Prop " + std::to_string(i));
    int x = i % 25, z = i / 25;
    PrimitiveType kind = kinds[i % 6];
    o->transform().SetPosition(
        {(static_cast<float>(x) - 12) * 1.6f,
         kind == PrimitiveType::Capsule || kind == PrimitiveType::Cylinder ? 1.f : 0.5f,
         static_cast<float>(z) * 1.8f - 4});
    o->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
    float h = static_cast<float>(i % 7) / 7.0f;
    auto* mr = o->AddComponent<MeshRenderer>(
        kind, Color{0.4f + 0.6f * h, 0.9f - 0.5f * h, 0.3f + 0.4f * (1 - h), 1});
    mr->SetOutline(i % 5 == 0);
    if (i % 4 == 0) mr->EditMaterial().pattern = TexturePattern::Stripes;
  }

  GameObject* canvasObject = app.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {
    // Each row: a button with a label, a filled bar, a toggle: 3 widgets (+ their graphics).
    float y = 330 - static_cast<float>(i) * 33;
    GameObject* b = app.CreateObject("Button " + std::to_string(i), canvasObject);
    b->AddComponent<RectTransform>()->Place({0, 0.5f}, {110, y}, {180, 28});
    b->AddComponent<Image>()->SetColor({0.15f, 0.2f, 0.35f, 0.85f});
    b->AddComponent<Button>();
    GameObject* label = app.CreateObject("Label", b);
    label->AddComponent<RectTransform>()->Stretch();
    Text* t = label->AddComponent<Text>(i % 3 == 0 ? "<size=22>#</size>" + std::to_string(i + 1) +
                                                         " Игрок 玩家"
                                                   : "Player " + std::to_string(i + 1));
    t->SetFontSize(18);
    t->SetAlignment(TextAnchor::MiddleCenter);
    GameObject* bar = app.CreateObject("Bar " + std::to_string(i), canvasObject);
    bar->AddComponent<RectTransform>()->Place({1, 0.5f}, {-130, y}, {220, 18});
    auto* img = bar->AddComponent<Image>();
    img->SetType(ImageType::Filled);
    img->SetFillAmount(static_cast<float>(i + 1) / 20.0f);
    img->SetColor({1, 0.75f, 0.2f, 1});
    GameObject* tog = app.CreateObject("Toggle " + std::to_string(i), canvasObject);
    tog->AddComponent<RectTransform>()->Place({1, 0.5f}, {-270, y}, {24, 24});
    auto* dot = tog->AddComponent<Image>();
    dot->SetSprite({"dot", SpriteShape::Circle});
    tog->AddComponent<Toggle>()->SetIsOnWithoutNotify(i % 2 == 0);
  }
  return light;
}

struct Bench {
  std::unique_ptr<App> app;
  Light* sun = nullptr;
  Bench() {
    if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlGlOptions options;
    options.hidden = true;
    options.audio = false;
    std::string error;
    auto backend = CreateSdlGlBackend(options, &error);
    if (!backend) return;
    AppConfig config;
    config.echoLog = false;
    app = std::make_unique<App>(config);
    Presentation::Attach(*app, std::move(backend));
    sun = BuildScene(*app);
    for (int i = 0; i < 3; ++i) app->Frame(1.0 / 60);
    if (const char* shot = std::getenv("ROMP_BENCH_SCREENSHOT"))
      Presentation::Of(*app)->SaveScreenshot(shot);
  }
};

// Argument: 1 with the sun's shadows, 0 without.
void BM_GlFrame500Primitives60Widgets(benchmark::State& state) {
  static Bench bench;
  if (!bench.app) {
    state.SkipWithError("no GL context can be had here");
    return;
  }
  bench.sun->SetShadows(state.range(0) ? LightShadows::Soft : LightShadows::None);
  bench.app->Frame(1.0 / 60);  // the shadow map is made (or freed) outside the timing
  double cpu = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    bench.app->Frame(1.0 / 60);
    double dt = ThreadSeconds() - t0;
    cpu += dt;
    state.SetIterationTime(dt);
  }
  state.counters["cpu_ms_per_frame"] = cpu * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GlFrame500Primitives60Widgets)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same scene through the null backend: the frame loop, the gathering of the scene and the
// UI's draw list, without GL; the difference to the frame above is the GL backend and driver.
void BM_NullFrame500Primitives60Widgets(benchmark::State& state) {
  AppConfig config;
  config.echoLog = false;
  App app(config);
  Presentation::Attach(app, std::make_unique<NullBackend>());
  BuildScene(app);
  for (auto _ : state) app.Frame(1.0 / 60);
}
BENCHMARK(BM_NullFrame500Primitives60Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
