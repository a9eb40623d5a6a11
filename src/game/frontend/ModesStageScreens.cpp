// What the mode menu puts on the screen rather than on the stage: the tab bar along the top
// (with the outline of the open tab, the character icon and the coins), the shop page's panel
// and the bonus pop-up.
#include <array>
#include <string>

#include "engine/App.h"
#include "game/core/CoinBalanceLabel.h"
#include "game/core/GameText.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/ModesStageParts.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/SceneKit.h"
#include "present/ui/Button.h"
#include "present/ui/Canvas.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game::ModesStage {

namespace {

// Five tabs in 830 units: clear of the coins at the right even on a 4:3 window.
constexpr Vector2 kTabSize{156, 54};
constexpr float kTabPitch = 166;
constexpr Color kTabColor{0.14f, 0.2f, 0.36f, 0.95f};
constexpr Color kOutlineColor{1, 0.82f, 0.2f, 1};
constexpr Color kCoinColor{1, 0.8f, 0.1f, 1};
constexpr Color kPanelColor{0.1f, 0.13f, 0.22f, 0.94f};

constexpr std::array<const char*, 5> kTabs{"modes.tab.modes", "modes.tab.rooms",
                                           "modes.tab.characters", "modes.tab.shop",
                                           "modes.tab.settings"};

// Tab k opens page k + 1; its outline is a brighter plate just behind it.
Button* BuildTab(App& app, GameObject* bar, ModesMenu& menu, int k) {
  const Vector2 at{(static_cast<float>(k) - 2) * kTabPitch, -40};
  GameObject* holder =
      SceneKit::UiObject(app, bar, "Tab" + std::to_string(k + 1), {0.5f, 1}, at, kTabSize);
  Image* outline = SceneKit::UiImage(app, holder, "Outline", {0.5f, 0.5f}, {0, 0},
                                     {kTabSize.x + 10, kTabSize.y + 10}, kOutlineColor);
  outline->SetRaycastTarget(false);
  outline->gameObject().SetActive(false);
  menu.outline.emplace_back(&outline->gameObject());
  Button* tab = SceneKit::UiButton(app, holder, "Button", {0.5f, 0.5f}, {0, 0}, kTabSize,
                                   GameText(app, kTabs[static_cast<size_t>(k)]), kTabColor);
  tab->onClick.Bind(&menu, "Menu" + std::to_string(k + 1));
  tab->onClick.Bind(&menu, "ButtonSound");
  return tab;
}

}  // namespace

void BuildTabBar(StartMenuParts& parts, ModesMenu& menu) {
  App& app = parts.app;
  GameObject* bar =
      SceneKit::UiObject(app, parts.canvas, "TabBar", {0.5f, 1}, {0, -40}, {kTabPitch * 5, 80});
  for (int k = 0; k < static_cast<int>(kTabs.size()); ++k) {
    Button* tab = BuildTab(app, bar, menu, k);
    if (k != 2) continue;
    // The characters tab carries the chosen character's icon at its left.
    Text* caption = tab->transform().GetChild(0)->gameObject().GetComponent<Text>();
    caption->rectTransform()->SetAnchoredPosition({14, 0});
    caption->SetFontSize(caption->fontSize() * 0.9f);
    Image* icon = SceneKit::UiImage(app, &tab->gameObject(), "IconHero", {0, 0.5f}, {20, 0},
                                    {30, 30}, Color::White(), SpriteShape::Circle);
    icon->SetRaycastTarget(false);
    menu.iconHero = icon;
  }
  Image* coins = SceneKit::UiBacking(app, parts.canvas, "Coins", {1, 1}, {-66, -40}, {116, 44});
  SceneKit::UiImage(app, &coins->gameObject(), "CoinIcon", {0, 0.5f}, {22, 0}, {26, 26}, kCoinColor,
                    SpriteShape::Circle)
      ->SetRaycastTarget(false);
  Text* coinText = SceneKit::UiText(app, &coins->gameObject(), "CoinText", {0.5f, 0.5f}, {14, 0},
                                    {80, 40}, "0", 26);
  coinText->SetColor(kCoinColor);
  // Coins change elsewhere too (adverts, the daily bonus): the label keeps reading the store.
  coinText->gameObject().AddComponent<CoinBalanceLabel>()->text = coinText;
  menu.coinText = coinText;
}

void BuildShopPage(StartMenuParts& parts, ModesMenu& menu) {
  App& app = parts.app;
  Image* panel = SceneKit::UiImage(app, parts.canvas, "ShopMenu", {0.5f, 0.5f}, {0, 0}, {560, 280},
                                   kPanelColor);
  GameObject* o = &panel->gameObject();
  SceneKit::UiText(app, o, "Title", {0.5f, 1}, {0, -44}, {500, 60},
                   GameText(app, "modes.shopTitle"), 40);
  Text* balance = SceneKit::UiText(app, o, "Balance", {0.5f, 1}, {0, -110}, {500, 50}, "0", 34);
  balance->SetColor(kCoinColor);
  balance->gameObject().AddComponent<CoinBalanceLabel>()->text = balance;
  Text* hint = SceneKit::UiText(app, o, "Hint", {0.5f, 0}, {0, 70}, {500, 100},
                                GameText(app, "modes.shopHint"), 24);
  hint->SetWrap(true);
  o->SetActive(false);
  menu.shopMenu = o;
}

void BuildBonusPopup(StartMenuParts& parts, ModesMenu& menu) {
  App& app = parts.app;
  // A canvas of its own above the menu's panels, which later builders add to the main one.
  GameObject* layer = app.CreateObject("BonusCanvas");
  layer->AddComponent<RectTransform>();
  layer->AddComponent<Canvas>()->SetSortingOrder(20);
  GameObject* cover = SceneKit::UiCover(app, layer, "BonusWindow");
  cover->AddComponent<Image>()->SetColor({0, 0, 0, 0.55f});  // catches the presses around it
  Image* panel =
      SceneKit::UiImage(app, cover, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 300}, kPanelColor);
  GameObject* p = &panel->gameObject();
  Text* caption = SceneKit::UiText(app, p, "TextBonus", {0.5f, 1}, {0, -56}, {480, 60}, "", 36);
  Text* reward = SceneKit::UiText(app, p, "Reward", {0.5f, 0.5f}, {0, 10}, {480, 70}, "", 56);
  reward->SetColor(kCoinColor);
  Button* close = SceneKit::UiButton(app, p, "ButtonClose", {0.5f, 0}, {0, 56}, {200, 64},
                                     GameText(app, "button.ok"), {0.2f, 0.62f, 0.3f, 1});
  close->onClick.Bind(&menu, "CloseBonusWindow");
  cover->SetActive(false);
  menu.bonusWindow = cover;
  menu.textBonus = caption;
  menu.textBonusCoins = reward;
}

}  // namespace romp::game::ModesStage
