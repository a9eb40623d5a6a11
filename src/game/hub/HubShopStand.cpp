/*
 * Assembles the hub's character shop out of scene objects and wires them to one Shop5 component.
 * BuildShopStand creates that component first, then passes it through the helpers, which build a
 * part and store pointers to it in the component's fields. Button presses go back to Shop5 as
 * operations bound by name, so the code here holds no shop logic. The per-character lists are
 * filled in character order, and their shared index ties a button, its price mark and its model
 * together. The jump button must already be in the registry when the build runs.
 */
#include "game/hub/HubShopStand.h"

#include <string>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameText.h"
#include "game/core/InitializationObjects.h"
#include "game/hub/CharacterFigure.h"
#include "game/hub/HubCharacterModel.h"
#include "game/hub/Shop5.h"
#include "game/kit/SceneKit.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"
#include "present/render/WorldLabel.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/RectMask.h"
#include "present/ui/RectTransform.h"
#include "present/ui/ScrollRect.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Vector3 kStand{-13, 0, -3};
constexpr Vector3 kPodium{-16, 0, -1};
// Width of one slot in the character list. The 990-wide view therefore shows 990 / 90 = 11 slots
// at once, a number BuildCharacterList also uses for the scrollbar.
constexpr float kButtonStep = 90;
constexpr Vector2 kListSize{990, 110};
constexpr Color kPanel{0.08f, 0.1f, 0.18f, 0.9f};
constexpr Color kBuy{0.25f, 0.7f, 0.35f, 1};
constexpr Color kGold{1, 0.8f, 0.1f, 1};

// Heights are measured from the stand's own origin: a 2.5 post centred at 1.25 starts at 0, and
// the 0.15 roof centred at 2.55 begins at 2.475, so it overlaps the post tops slightly and leaves
// no gap.
void BuildStandLook(App& app, GameObject* world, Shop5& shop) {
  GameObject* stand = app.CreateObject("ShopStand", world);
  stand->transform().SetLocalPosition(kStand);
  Block(app, stand, "Counter", {0, 0.5f, -0.5f}, {2, 1, 0.8f}, {0.72f, 0.52f, 0.32f, 1});
  Block(app, stand, "PostL", {-0.9f, 1.25f, -0.8f}, {0.15f, 2.5f, 0.15f}, {0.5f, 0.35f, 0.2f, 1});
  Block(app, stand, "PostR", {0.9f, 1.25f, -0.8f}, {0.15f, 2.5f, 0.15f}, {0.5f, 0.35f, 0.2f, 1});
  Block(app, stand, "Roof", {0, 2.55f, -0.6f}, {2.4f, 0.15f, 1.4f}, {0.9f, 0.3f, 0.35f, 1}, false);
  GameObject* sign = app.CreateObject("Sign", stand);
  sign->transform().SetLocalPosition({0, 3.1f, -0.6f});
  auto* label = sign->AddComponent<WorldLabel>();
  label->SetText(GameText(app, "shop.title"));
  label->SetCharacterSize(0.5f);
  shop.shopObj = &stand->transform();
}

// One model per character on the podium, shown one at a time while the shop is open.
void BuildModels(App& app, GameObject* world, Shop5& shop) {
  GameObject* podium = app.CreateObject("ShopPodium", world);
  podium->transform().SetLocalPosition(kPodium);
  Prop(app, podium, "Base", PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.8f, 0.15f, 1.8f},
       {0.85f, 0.82f, 0.78f, 1});
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n) {
    GameObject* model = app.CreateObject("ShopCharacter" + std::to_string(n), podium);
    // Twice the height of the base's centre, which puts the model's origin on top of the base
    // instead of inside it.
    model->transform().SetLocalPosition({0, 0.3f, 0});
    model->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // faces the shop camera
    model->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
    BoolsAnimator(*model, {"stop"});
    CharacterFigure::Build(*model, n);
    model->SetActive(false);
    // Position n in this list must stay character n, the same number the list button passes to the
    // shop.
    shop.personeges.emplace_back(model);
  }
}

// A character button: its number on the character's colour, a ring shown while it is the
// one chosen ("go"), and the price mark until it is owned.
void BuildCharacterButton(App& app, GameObject* content, Shop5& shop, int n) {
  // Centre of slot n: 45 for the first, 135 for the second. An 80-wide button leaves a gap of 10
  // to its neighbour.
  const float x = kButtonStep * (static_cast<float>(n) + 0.5f);
  Button* button = UiButton(app, content, "Character" + std::to_string(n), {0, 0.5f}, {x, 6},
                            {80, 80}, std::to_string(n + 1), HubCharacterModel::CharacterColor(n));
  GameObject& o = button->gameObject();
  Animator* animator = BoolsAnimator(o, {"go", "buy"});
  Image* ring = UiImage(app, &o, "Chosen", {0.5f, 0.5f}, {0, 0}, {92, 92}, {1, 1, 1, 0.9f});
  // The ring reaches 6 units past the 80-unit face on each side, so it must not catch the pointer
  // there.
  ring->SetRaycastTarget(false);
  ring->transform().SetSiblingIndex(0);  // behind the face
  auto* shows = o.AddComponent<AnimatorBoolShows>();
  shows->animator = animator;
  shows->parameter = "go";
  shows->target = &ring->gameObject();
  ring->gameObject().SetActive(false);
  // The mark hangs 6 below the button's lower edge. With the button raised by 6, the mark's bottom
  // lies at 6 - 40 - 6 - 12 = -52 from the middle of the list, just inside the mask's edge at -55;
  // lowering the button by more than 3 would clip it.
  Image* price = UiImage(app, &o, "Price", {0.5f, 0}, {0, -6}, {76, 24}, {0.1f, 0.1f, 0.1f, 0.85f});
  price->SetRaycastTarget(false);
  Text* priceText = UiText(app, &price->gameObject(), "PriceText", {0.5f, 0.5f}, {0, 0}, {76, 24},
                           std::to_string(Shop5::kPrice), 18);
  priceText->SetColor(kGold);
  // The operation is looked up by its text, so the spelling has to match the name Shop5 registers.
  // The argument counts from 0 although the button shows n + 1.
  button->onClick.Bind(&shop, "ChoseCharacterButtons", n);
  shop.buttonsCharacters.emplace_back(animator);
  shop.coinsInButton.emplace_back(&price->gameObject());
}

// The scroll list of character buttons along the bottom, with its bar under it.
void BuildCharacterList(App& app, GameObject* panel, Shop5& shop) {
  Image* view = UiImage(app, panel, "CharacterList", {0.5f, 0}, {0, 110}, kListSize,
                        {0.03f, 0.05f, 0.1f, 0.7f}, SpriteShape::Rect);
  view->gameObject().AddComponent<RectMask>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetVertical(false);
  GameObject* content = app.CreateObject("Content", &view->gameObject());
  auto* contentRect = content->AddComponent<RectTransform>();
  // Pinned to the view's left edge and stretched over its height, so the size below gives the full
  // width in x and no extra height in y.
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->SetPivot({0, 0.5f});
  contentRect->SetSizeDelta({kButtonStep * HubCharacterModel::kCharacterCount, 0});
  scroll->SetContent(contentRect);
  scroll->SetScrollSensitivity(kButtonStep);
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    BuildCharacterButton(app, content, shop, n);
  Image* bar = UiImage(app, panel, "CharacterListBar", {0.5f, 0}, {0, 40}, {kListSize.x, 16},
                       {1, 1, 1, 0.15f}, SpriteShape::Rect);
  auto* scrollbar = bar->gameObject().AddComponent<Scrollbar>();
  Image* handle =
      UiImage(app, &bar->gameObject(), "Handle", {0, 0.5f}, {0, 0}, {360, 16}, {1, 1, 1, 0.6f});
  scrollbar->SetHandleRect(handle->gameObject().GetComponent<RectTransform>());
  // Share of the list that is visible, 11 slots out of the total: with 22 characters the handle
  // would cover half the bar. Change the 11 together with kButtonStep or the list's width.
  scrollbar->SetSize(11.0f / HubCharacterModel::kCharacterCount);
  scroll->SetHorizontalScrollbar(scrollbar);
  shop.scrollviewValue = scrollbar;
}

// Buy and close, the coins, and the cover over a locked character.
void BuildPanelButtons(App& app, GameObject* panel, Shop5& shop, Button*& buy, Button*& close) {
  Image* cover = UiImage(app, panel, "FrontPanel", {0.5f, 0.5f}, {0, 90}, {300, 340},
                         {0.05f, 0.05f, 0.1f, 0.55f});
  // Purely visual: the cover must let the pointer through to whatever lies under it.
  cover->SetRaycastTarget(false);
  UiText(app, &cover->gameObject(), "Locked", {0.5f, 1}, {0, -36}, {280, 40},
         GameText(app, "shop.locked"), 26);
  shop.frontPanel = &cover->gameObject();
  // The price comes from the same constant as the marks on the character buttons, so the two
  // cannot disagree.
  buy = UiButton(app, panel, "BuyButton", {0.5f, 0}, {0, 210}, {260, 70},
                 GameText(app, "shop.buy") + " " + std::to_string(Shop5::kPrice), kBuy);
  shop.buyButton = &buy->gameObject();
  close = UiButton(app, panel, "CloseShopButton", {0, 1}, {110, -150}, {170, 60},
                   GameText(app, "shop.close"), {0.4f, 0.42f, 0.5f, 1});
  Image* coins = UiBacking(app, panel, "ShopCoins", {1, 0}, {-150, 210}, {200, 60});
  UiImage(app, &coins->gameObject(), "CoinIcon", {0, 0.5f}, {30, 0}, {34, 34}, kGold,
          SpriteShape::Circle)
      ->SetRaycastTarget(false);
  Text* coinText = UiText(app, &coins->gameObject(), "ShopCoinsText", {0, 0.5f}, {120, 0},
                          {130, 50}, "", 30, TextAnchor::MiddleLeft);
  coinText->SetColor({1, 0.92f, 0.55f, 1});
  shop.coinText = coinText;
}

// The strip is created before the list and buttons so that they draw over it. The panel is
// switched off last, once its contents are built and bound, and the shop starts closed.
GameObject* BuildShopPanel(App& app, GameObject* canvas, Shop5& shop) {
  GameObject* panel = UiCover(app, canvas, "ShopPanel");
  Image* strip = UiImage(app, panel, "ShopStrip", {0.5f, 0}, {0, 90}, {1040, 180}, kPanel);
  strip->SetRaycastTarget(true);
  Button* buy = nullptr;
  Button* close = nullptr;
  BuildCharacterList(app, panel, shop);
  BuildPanelButtons(app, panel, shop, buy, close);
  buy->onClick.Bind(&shop, "BuyCharaccter");
  close->onClick.Bind(&shop, "CloseShop");
  panel->SetActive(false);
  return panel;
}

}  // namespace

Shop5* BuildShopStand(App& app, GameObject* world, GameObject* canvas,
                      InitializationObjects& registry) {
  GameObject* holder = app.CreateObject("Shop5", world);
  auto* source = holder->AddComponent<AudioSource>();
  auto* shop = holder->AddComponent<Shop5>();
  shop->audioSource = source;
  shop->buySound = app.Get<AudioService>().Clip("buy");
  BuildStandLook(app, world, *shop);
  BuildModels(app, world, *shop);
  shop->shopPanel = BuildShopPanel(app, canvas, *shop);
  // Left of the jump button, above the stick's reach.
  Button* open = UiButton(app, canvas, "ButtonShop", {1, 0}, {-360, 150}, {180, 90},
                          GameText(app, "shop.open"), {0.9f, 0.3f, 0.35f, 1});
  open->onClick.Bind(shop, "OpenShop");
  // A child of the canvas, not of the panel, so hiding the panel does not hide this button as
  // well.
  open->gameObject().SetActive(false);
  shop->buttonShop = &open->gameObject();
  // Without a registered jump button the field is simply left as it was.
  if (Button* jump = registry.JumpB.Get()) shop->buttonJump = &jump->gameObject();
  // The hub camera is found when the scene starts (`Shop5::Start`).
  // Beside the podium, looking along -x at the shown character.
  shop->camToPos = kPodium + Vector3{3.4f, 2.0f, 0};
  shop->camToRot = {14, -90, 0};
  return shop;
}

}  // namespace romp::game
