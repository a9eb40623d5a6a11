// romp-languages: draws one panel with a sentence in each of the game's fourteen languages,
// read from the text tables, and saves it as a picture. It shows at a glance that every
// table loads and that each script (Cyrillic, Arabic from the right, Chinese) reaches the
// screen; the picture is docs/languages.png.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/App.h"
#include "platform/Translations.h"
#include "present/Presentation.h"
#include "present/render/Camera.h"
#include "present/sdl_gl/SdlGlBackend.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr float kRowHeight = 44, kTop = 70;

romp::Text* AddLabel(romp::App& app, romp::GameObject* parent, const std::string& text,
                     romp::Vector2 at, romp::Vector2 size, float fontSize) {
  romp::GameObject* o = app.CreateObject("Label", parent);
  o->AddComponent<romp::RectTransform>()->Place({0, 1}, at, size);
  auto* label = o->AddComponent<romp::Text>(text);
  label->SetFontSize(fontSize);
  label->SetWrap(false);
  label->SetRichText(false);
  label->SetAlignment(romp::TextAnchor::MiddleLeft);
  return label;
}

// One row per language: its own name, then the reminder title and the rating invitation
// (a sentence with a Latin name inside, which right-to-left text must keep in place).
void BuildPanel(romp::App& app) {
  romp::GameObject* camera = app.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<romp::Camera>()->SetBackgroundColor({0.12f, 0.14f, 0.2f, 1});
  romp::GameObject* canvasObject = app.CreateObject("Canvas");
  canvasObject->AddComponent<romp::RectTransform>();
  canvasObject->AddComponent<romp::Canvas>()->SetScaleMode(
      romp::CanvasScaleMode::ConstantPixelSize);
  romp::Translations& texts = romp::Translations::Of(app);
  AddLabel(app, canvasObject, "Languages", {kWidth / 2, -36}, {kWidth - 40, 48}, 32)
      ->SetAlignment(romp::TextAnchor::MiddleCenter);
  for (int i = 0; i < romp::Translations::kLanguageCount; ++i) {
    float y = -kTop - kRowHeight * static_cast<float>(i) - kRowHeight / 2;
    romp::GameObject* stripe = app.CreateObject("Row", canvasObject);
    stripe->AddComponent<romp::RectTransform>()->Place({0, 1}, {kWidth / 2, y},
                                                       {kWidth - 40, kRowHeight - 4});
    float shade = i % 2 ? 0.2f : 0.25f;
    stripe->AddComponent<romp::Image>()->SetColor({shade, shade + 0.02f, shade + 0.08f, 1});
    AddLabel(app, canvasObject, texts.Text(i, "language.name"), {30 + 130, y}, {260, kRowHeight},
             24);
    AddLabel(app, canvasObject, texts.Text(i, "reminder.title"), {300 + 200, y}, {400, kRowHeight},
             24);
    AddLabel(app, canvasObject, texts.Text(i, "rate.invitation"), {720 + 270, y}, {540, kRowHeight},
             24);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"romp-languages: saves a panel with a sentence in each language"};
  std::string output = "docs/languages.png";
  cli.add_option("--screenshot", output, "the PNG file to write")->capture_default_str();
  CLI11_PARSE(cli, argc, argv);

  if (!romp::HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  romp::SdlGlOptions gl;
  gl.title = "romp-languages";
  gl.width = static_cast<int>(kWidth);
  gl.height = static_cast<int>(kHeight);
  gl.hidden = true;
  gl.audio = false;
  std::string error;
  auto backend = romp::CreateSdlGlBackend(gl, &error);
  if (!backend) {
    std::fprintf(stderr, "romp-languages: no GL context: %s\n", error.c_str());
    return 1;
  }
  romp::AppConfig config;
  config.name = "languages";
  romp::App app(config);
  romp::Presentation::Attach(app, std::move(backend));
  BuildPanel(app);
  for (int frame = 0; frame < 3; ++frame) app.Frame(1.0 / 60);
  if (!romp::Presentation::Of(app)->SaveScreenshot(output)) {
    std::fprintf(stderr, "romp-languages: could not write %s\n", output.c_str());
    return 1;
  }
  std::printf("romp-languages: wrote %s\n", output.c_str());
  return 0;
}
