/*
 * Builds a hidden panel of day tiles and the round gift button that opens it, and connects both to
 * one DailyBonusScreept component. BuildTile makes a tile as a button with its parts as children;
 * the component receives the tiles in day order and finds the parts by child position, so the
 * order of creation matters. The component sits on a canvas object outside the panel, and presses
 * on the tiles, the close button and the gift button come back to it through methods bound by
 * name.
 */
#include "game/hub/HubDailyBonusPanel.h"

#include <string>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/hub/DailyBonusScreept.h"
#include "game/kit/SceneKit.h"
#include "present/anim/Animator.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Color kPanel{0.1f, 0.12f, 0.2f, 0.94f};
constexpr Color kTile{0.24f, 0.36f, 0.7f, 1};
constexpr Color kGold{1, 0.8f, 0.1f, 1};
constexpr Vector2 kTileSize{124, 200};
// Seven tiles take 6 * 136 + 124 = 940 of the panel's 1000, with 12 between neighbours and 30 left
// at each end.
constexpr float kTileSpacing = 136;
constexpr int kCoinsPerDay = 100;

// Gives the object a "blinking" bool, off at first. Its one state has no clip, so the animator
// shows nothing by itself.
void AddBlinking(GameObject& o) {
  auto* a = o.AddComponent<Animator>();
  a->AddParameter("blinking", AnimatorParameterType::Bool, 0);
  AnimatorState idle;
  idle.name = "Idle";
  a->AddState(idle);
}

// A tile: its caption is child 0, then the parts the bonus finds by position.
GameObject* BuildTile(App& app, GameObject* panel, int i) {
  const std::string number = std::to_string(i + 1);
  // Counted from the panel's centre, day 1 lands at x -408, day 4 at 0 and day 7 at 408.
  Button* tile = UiButton(app, panel, "Day" + number, {0.5f, 0.5f},
                          {(static_cast<float>(i) - 3) * kTileSpacing, -10}, kTileSize,
                          GameText(app, "bonus.day") + " " + number, kTile);
  GameObject* o = &tile->gameObject();
  o->GetChild(0)->GetComponent<RectTransform>()->SetAnchoredPosition({0, 70});
  AddBlinking(*o);
  // From here the order of the calls fixes the child order: Coin, Reward, Frame, Blackout,
  // Checkmark, NextReward. A part added between them would shift those after it. The images ignore
  // raycasts so that a press on them still reaches the tile's button.
  UiImage(app, o, "Coin", {0.5f, 0.5f}, {0, 10}, {56, 56}, kGold, SpriteShape::Circle)
      ->SetRaycastTarget(false);
  UiText(app, o, "Reward", {0.5f, 0.5f}, {0, -45}, {110, 40},
         std::to_string(kCoinsPerDay * (i + 1)), 26)
      ->SetColor({1, 0.92f, 0.55f, 1});
  UiImage(app, o, "Frame", {0.5f, 0}, {0, 6}, {100, 6}, kGold)->SetRaycastTarget(false);
  Image* cover = UiImage(app, o, "Blackout", {0.5f, 0.5f}, {0, 0}, kTileSize, {0, 0, 0, 0.55f});
  cover->SetRaycastTarget(false);
  Image* check = UiImage(app, o, "Checkmark", {0.5f, 0.5f}, {0, 0}, {70, 70},
                         {0.3f, 0.85f, 0.35f, 1}, SpriteShape::Circle);
  check->SetRaycastTarget(false);
  // The tick, like the badge's text below, is a child of its image, so it hides with that image
  // and takes no place in the tile's own child order.
  UiText(app, &check->gameObject(), "Tick", {0.5f, 0.5f}, {0, 0}, {70, 70}, "OK", 26);
  Image* badge = UiImage(app, o, "NextReward", {0.5f, 0}, {0, -30}, {150, 44}, kGold);
  badge->SetRaycastTarget(false);
  UiText(app, &badge->gameObject(), "TextNextReward", {0.5f, 0.5f}, {0, 0}, {146, 40}, "", 20)
      ->SetColor({0.15f, 0.1f, 0, 1});
  for (GameObject* part : {&cover->gameObject(), &check->gameObject(), &badge->gameObject()})
    part->SetActive(false);
  return o;
}

}  // namespace

DailyBonusScreept* BuildDailyBonusPanel(App& app, GameObject* canvas,
                                        InitializationObjects& registry) {
  Image* panel =
      UiImage(app, canvas, "PanelDailyBonus", {0.5f, 0.5f}, {0, 50}, {1000, 340}, kPanel);
  GameObject* root = &panel->gameObject();
  UiText(app, root, "Title", {0.5f, 1}, {0, -36}, {600, 50}, GameText(app, "bonus.waiting"), 32);
  // On an object of its own: the panel starts hidden, and the check at scene start must run.
  GameObject* holder = UiObject(app, canvas, "DailyBonusScreept", {0, 0}, {0, 0}, {0, 0});
  auto* bonus = holder->AddComponent<DailyBonusScreept>();
  for (int i = 0; i < DailyBonusScreept::kDays; ++i) {
    GameObject* tile = BuildTile(app, root, i);
    bonus->elemants[static_cast<size_t>(i)] = tile;
    // The tiles share one method and pass no day number, so the binding does not tell the
    // component which tile was pressed.
    tile->GetComponent<Button>()->onClick.Bind(bonus, "GetBonus");
  }
  Button* close = UiButton(app, root, "ButtonClose", {1, 1}, {-36, -36}, {56, 56}, "X",
                           {0.85f, 0.3f, 0.3f, 1}, SpriteShape::Circle);
  close->onClick.Bind(bonus, "CloseBonusPanel");
  bonus->mainPanel = root;
  bonus->coinText = registry.textCoin.Get();

  Button* gift =
      UiButton(app, canvas, "ButtonGift", {0, 1}, {60, -160}, {90, 90}, GameText(app, "bonus.gift"),
               {0.9f, 0.35f, 0.55f, 1}, SpriteShape::Circle);
  AddBlinking(gift->gameObject());
  // The field takes the gift button's animator, not the button, so AddBlinking has to run first.
  bonus->buttonGift = gift->GetComponent<Animator>();
  gift->onClick.Bind(bonus, "OpenPanel");
  // Hiding the panel takes its tiles and close button along; the gift button is a child of the
  // canvas and stays on screen to open it.
  root->SetActive(false);
  return bonus;
}

}  // namespace romp::game
