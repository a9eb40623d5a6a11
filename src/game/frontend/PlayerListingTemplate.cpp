/*
 * Registers a builder that assembles a roster row on a given root object: a plate, a character
 * icon, a nickname and a ready mark. The builder makes the visuals and hands them to the row's
 * PlayerListing, which later fills them from a player's data. Until then the nickname is empty and
 * the mark is off.
 */
#include "game/frontend/PlayerListingTemplate.h"

#include "engine/App.h"
#include "game/frontend/PlayerListing.h"
#include "game/hub/HubCharacterModel.h"
#include "game/kit/SceneKit.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

namespace {

constexpr Color kRowColor{0.86f, 0.9f, 0.97f, 1};
constexpr Color kInkColor{0.1f, 0.12f, 0.2f, 1};

// The ready mark: a box with a tick inside. It only shows the player's state, so it takes no
// clicks (a click would flip the count on this screen alone).
Toggle* BuildReadyMark(App& app, GameObject* row) {
  Image* box = SceneKit::UiImage(app, row, "Ready", {1, 0.5f}, {-34, 0}, {36, 36}, {1, 1, 1, 1},
                                 SpriteShape::RoundedRect);
  Image* tick = SceneKit::UiImage(app, &box->gameObject(), "Checkmark", {0.5f, 0.5f}, {0, 0},
                                  {24, 24}, {0.2f, 0.7f, 0.3f, 1}, SpriteShape::Circle);
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(tick);
  toggle->SetInteractable(false);
  // A toggle that takes no input is drawn with its disabled tint; white keeps the box in its own
  // colour instead of dimming it.
  toggle->tints().disabled = Color::White();
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

void BuildPlayerListing(GameObject& root) {
  App& app = root.app();
  root.AddComponent<RectTransform>()->Place({0.5f, 1}, {0, 0},
                                            {kPlayerListingWidth, kPlayerListingHeight});
  auto* plate = root.AddComponent<Image>();
  plate->SetColor(kRowColor);
  plate->SetSprite({root.name(), SpriteShape::RoundedRect, Color::White()});
  auto* row = root.AddComponent<PlayerListing>();
  row->rowImage = plate;
  row->playerHero = SceneKit::UiImage(app, &root, "Hero", {0, 0.5f}, {32, 0}, {40, 40},
                                      Color::White(), SpriteShape::Circle);
  // The position in the list is the character number, which is how PlayerListing looks an icon up,
  // so the order must not change.
  for (int n = 0; n < HubCharacterModel::kCharacterCount; ++n)
    row->heroesIcons.push_back(
        {"hero-" + std::to_string(n), SpriteShape::Circle, HubCharacterModel::CharacterColor(n)});
  // The centre is the left edge at 68 plus half the width of 260, so the text spans 68 to 328. The
  // icon, centred at 32 and 40 wide, ends at 52, leaving a gap of 16.
  Text* nick = SceneKit::UiText(app, &root, "Nickname", {0, 0.5f}, {68 + 130, 0}, {260, 40}, "", 24,
                                TextAnchor::MiddleLeft);
  nick->SetColor(kInkColor);
  nick->SetRichText(false);
  row->_text = nick;
  row->ready = BuildReadyMark(app, &root);
}

}  // namespace

void RegisterPlayerListingTemplate(App& app) {
  // The check lets this be called again: a template already registered under the name stays in
  // place.
  if (!app.templates().Has(kPlayerListingTemplate))
    app.templates().Register(kPlayerListingTemplate, BuildPlayerListing);
}

}  // namespace romp::game
