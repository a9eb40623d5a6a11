// The mode list of page 1: one tall canvas standing in the world, taller than the view, so
// the camera's vertical drag is what scrolls it. Every card reports down, drag and up to the
// mode menu, which starts a game only for a press that was not a drag.
#include <array>
#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/frontend/ModesCamera.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/ModesStageParts.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/SceneKit.h"
#include "present/render/Camera.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game::ModesStage {

namespace {

constexpr float kUnitsPerMetre = 100;
constexpr Vector2 kListSize{820, 2450};
constexpr Vector2 kCardSize{760, 210};
constexpr float kCardPitch = 240;
// The middle of the list, so its top shows under the tabs at the highest camera and its end
// over the menu's buttons row at the lowest.
constexpr float kListMiddleY = -2.45f;

struct Card {
  const char* title;
  const char* subtitle;  // empty: none
  Color color;
};

// The eight modes in their numbers' order.
constexpr std::array<Card, 8> kModeCards{{
    {"mode.mix", "level.mixedLevels", {0.85f, 0.35f, 0.3f, 1}},
    {"mode.fly", "level.flappingFlying", {0.25f, 0.6f, 0.85f, 1}},
    {"mode.turn", "modes.turnHint", {0.3f, 0.7f, 0.45f, 1}},
    {"mode.jump", "modes.jumpHint", {0.85f, 0.6f, 0.2f, 1}},
    {"mode.grab", "level.ropeFlying", {0.6f, 0.4f, 0.8f, 1}},
    {"mode.leap", "level.wallBounce", {0.2f, 0.65f, 0.65f, 1}},
    {"mode.run", "level.runningWithObstacles", {0.8f, 0.35f, 0.55f, 1}},
    {"mode.dash", "level.islandHopping", {0.4f, 0.55f, 0.25f, 1}},
}};
constexpr Card kQuickCard{"modes.quickGame", "modes.quickGameHint", {0.95f, 0.5f, 0.15f, 1}};
constexpr Card kHubCard{"modes.hub", "modes.hubHint", {0.3f, 0.42f, 0.75f, 1}};

GameObject* BuildListCanvas(App& app, Camera* camera) {
  GameObject* o = app.CreateObject("ModesSelectionConvas");
  o->transform().SetPosition({ModesCamera::kModesX, kListMiddleY, 0});
  o->transform().SetLocalScale(Vector3::One() * (1 / kUnitsPerMetre));
  o->AddComponent<RectTransform>()->SetSizeDelta(kListSize);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
  canvas->SetWorldCamera(camera);
  canvas->SetSortingOrder(-1);  // the screen's panels take the pointer first
  return o;
}

Button* BuildCard(App& app, GameObject* list, const std::string& name, int row, const Card& card) {
  const Vector2 at{0, -kCardPitch * (static_cast<float>(row) + 0.5f)};
  Button* button = SceneKit::UiButton(app, list, name, {0.5f, 1}, at, kCardSize, "", card.color);
  GameObject* face = &button->gameObject();
  SceneKit::UiText(app, face, "Title", {0.5f, 0.5f}, {0, 26}, {700, 100}, GameText(app, card.title),
                   78);
  Text* hint = SceneKit::UiText(app, face, "Hint", {0.5f, 0.5f}, {0, -54}, {700, 60},
                                GameText(app, card.subtitle), 38);
  hint->SetColor({1, 1, 1, 0.85f});
  return button;
}

void BindPress(Button& card, ModesMenu& menu) {
  card.onPointerDown.Bind(&menu, "ButtonDown1");
  card.onDrag.Bind(&menu, "ButtonDrag1");
}

}  // namespace

GameObject* BuildModeList(StartMenuParts& parts, ModesMenu& menu) {
  App& app = parts.app;
  GameObject* list = BuildListCanvas(app, parts.camera->GetComponent<Camera>());
  Button* quick = BuildCard(app, list, "ButtonQuickGame", 0, kQuickCard);
  BindPress(*quick, menu);
  quick->onPointerUp.Bind(&menu, "ButtonUp1", -1);
  for (int mode = 0; mode < static_cast<int>(kModeCards.size()); ++mode) {
    Button* card = BuildCard(app, list, "ButtonMode" + std::to_string(mode), mode + 1,
                             kModeCards[static_cast<size_t>(mode)]);
    BindPress(*card, menu);
    card->onPointerUp.Bind(&menu, "ButtonUp1", mode);
  }
  Button* hub =
      BuildCard(app, list, "ButtonHub", static_cast<int>(kModeCards.size()) + 1, kHubCard);
  BindPress(*hub, menu);
  hub->onPointerUp.Bind(&menu, "ButtonUpHub");
  return list;
}

}  // namespace romp::game::ModesStage
