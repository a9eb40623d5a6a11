/*
 * Builds the shared skeleton of a plain menu scene and the widgets placed on it.
 * BuildOlderMenuPage comes first, since the button and link helpers parent what they make to the
 * panel and canvas it returns. Each helper binds a click to an operation named by a string on a
 * given component, with an optional argument. The loader sits on an object of its own and can be
 * such a target.
 */
#include "game/frontend/OlderMenuPage.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/frontend/ForLoadLevels.h"
#include "game/kit/SceneKit.h"
#include "game/services/AnalyticsComponent.h"
#include "present/render/Camera.h"
#include "present/render/Light.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

namespace {

constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};
constexpr Color kButton{0.22f, 0.5f, 0.95f, 1};
constexpr Color kLink{0.3f, 0.34f, 0.45f, 1};
// The distance between row centres: with buttons 66 high it leaves a gap of 18.
constexpr float kRowHeight = 84;
constexpr float kLinkWidth = 300;

void BuildStage(App& app) {
  GameObject* cameraObject = app.CreateObject(ObjectNames::kMainCamera);
  cameraObject->SetTag(Tags::kMainCamera);
  cameraObject->transform().SetPosition({0, 3, -10});
  cameraObject->transform().SetRotation(Quaternion::Euler(10, 0, 0));
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::Skybox);
  GameObject* sun = app.CreateObject("Directional Light");
  sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  // The block is one unit thick and centred at y -0.5, which puts its top face at y 0.
  SceneKit::Block(app, nullptr, "Floor", {0, -0.5f, 0}, {40, 1, 40}, {0.35f, 0.6f, 0.4f, 1});
}

}  // namespace

// Returns plain pointers to the canvas and panel, which belong to the scene's objects; the struct
// itself can be dropped once the page is filled.
OlderMenuPage BuildOlderMenuPage(App& app, const std::string& title) {
  BuildStage(app);
  OlderMenuPage page;
  page.canvas = app.CreateObject("Canvas");
  page.canvas->AddComponent<RectTransform>();
  page.canvas->AddComponent<Canvas>();
  Image* panel =
      SceneKit::UiImage(app, page.canvas, "Panel", {0.5f, 0.5f}, {0, 20}, {560, 480}, kPanel);
  page.panel = &panel->gameObject();
  SceneKit::UiText(app, page.panel, "Title", {0.5f, 1}, {0, -50}, {520, 60}, title, 40);
  return page;
}

Button* OlderMenuButton(App& app, const OlderMenuPage& page, std::string name, int row,
                        std::string caption, Component* target, std::string operation,
                        OperationArg argument) {
  // Offsets run down from the panel's top edge: row 0 is centred at -140, row 1 at -224 and row 2
  // at -308. Nothing here checks the row against the panel's height of 480.
  Button* button = SceneKit::UiButton(app, page.panel, std::move(name), {0.5f, 1},
                                      {0, -140 - kRowHeight * static_cast<float>(row)}, {380, 66},
                                      std::move(caption), kButton);
  button->onClick.Bind(target, std::move(operation), std::move(argument));
  return button;
}

Button* OlderMenuLink(App& app, const OlderMenuPage& page, std::string name, int slot,
                      std::string caption, Component* target, std::string operation,
                      OperationArg argument) {
  // The centre of the link: a margin of 20, half a width, then one width plus a gap of 16 for each
  // slot. Slot 0 gives 170 and slot 1 gives 486.
  const float x = 20 + kLinkWidth / 2 + (kLinkWidth + 16) * static_cast<float>(slot);
  Button* link = SceneKit::UiButton(app, page.canvas, std::move(name), {0, 0}, {x, 40},
                                    {kLinkWidth, 48}, std::move(caption), kLink);
  link->onClick.Bind(target, std::move(operation), std::move(argument));
  return link;
}

ForLoadLevels* OlderMenuLoader(App& app) {
  GameObject* loader = app.CreateObject("Loader");
  // The loader reports through the analytics beside it, so that goes first.
  loader->AddComponent<AnalyticsComponent>();
  return loader->AddComponent<ForLoadLevels>();
}

}  // namespace romp::game
