// The current-room page: the roster of the room with its mode, preview, countdown and the
// Start, Ready and leave buttons, a screen panel in the middle of the rooms page.
#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/LeaveRoomMenu.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/PlayerListingTemplate.h"
#include "game/frontend/PlayerListingsMenu.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/SceneKit.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Image.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"
#include "present/ui/VerticalLayoutGroup.h"

namespace romp::game {

namespace {

using SceneKit::UiButton;
using SceneKit::UiImage;
using SceneKit::UiObject;
using SceneKit::UiText;

// Counts on mode numbers running from 0 with kDash as the highest. The preview colours, list
// options and tiles all follow this count, so a mode added after kDash needs this bound moved and
// a colour of its own.
constexpr int kModeCount = Modes::kDash + 1;
constexpr Vector2 kPageSize{840, 420};
constexpr Color kPageColor{0.08f, 0.1f, 0.18f, 1};
// Dark text for the near-white mode list and for the Ready button.
constexpr Color kInk{0.1f, 0.12f, 0.2f, 1};
// One tile colour per mode, so the preview reads at a glance.
constexpr Color kPreviewColors[kModeCount] = {
    {0.55f, 0.35f, 0.8f, 1}, {0.3f, 0.6f, 0.9f, 1},   {0.95f, 0.6f, 0.2f, 1},
    {0.35f, 0.75f, 0.4f, 1}, {0.85f, 0.3f, 0.45f, 1}, {0.25f, 0.7f, 0.7f, 1},
    {0.9f, 0.45f, 0.25f, 1}, {0.4f, 0.45f, 0.85f, 1},
};

// Rows of up to four players, stacked from the top of the left column.
void BuildList(App& app, GameObject* page, PlayerListingsMenu& menu) {
  constexpr float kSpacing = 8;
  // Four rows have three gaps between them. The position below is the box's centre, so half the
  // size is added to a margin of 30 from the left and 84 from the top.
  const Vector2 size{kPlayerListingWidth, 4 * kPlayerListingHeight + 3 * kSpacing};
  GameObject* content =
      UiObject(app, page, "Content", {0, 1}, {30 + size.x / 2, -84 - size.y / 2}, size);
  content->AddComponent<VerticalLayoutGroup>()->SetSpacing(kSpacing);
  menu._content = &content->transform();
  menu._playerlisting = kPlayerListingTemplate;
}

Dropdown* BuildModeList(App& app, GameObject* column) {
  Image* face = UiImage(app, column, "ModeList", {0.5f, 1}, {0, -28}, {300, 48},
                        {0.92f, 0.94f, 1, 1}, SpriteShape::RoundedRect);
  Text* caption =
      UiText(app, &face->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {280, 44}, "", 24);
  caption->SetColor(kInk);
  auto* list = face->gameObject().AddComponent<Dropdown>();
  list->SetTargetGraphic(face);
  list->SetCaptionText(caption);
  std::vector<std::string> options;
  // Options go in by mode number, so the index chosen in the list is the mode itself.
  for (int m = 0; m < kModeCount; ++m) options.emplace_back(Modes::ModeLabel(m));
  list->SetOptions(std::move(options));
  // Set without notifying, and before the caller binds ChangeMode, so building the page does not
  // count as a change of mode.
  list->SetValueWithoutNotify(Modes::kMix);
  return list;
}

// The right column: the host's mode list (the others read the mode's name), the preview
// tiles and the countdown.
void BuildModeColumn(App& app, GameObject* page, PlayerListingsMenu& menu) {
  // The column's parts are placed to clear each other: the list covers 4 to 52 below the top, the
  // tiles 66 to 186, and the countdown 6 to 50 above the bottom. In a height of 248 that leaves 12
  // between tiles and countdown.
  GameObject* column = UiObject(app, page, "Mode", {1, 1}, {-30 - 160, -84 - 124}, {320, 248});
  Dropdown* list = BuildModeList(app, column);
  list->onValueChanged.Bind(&menu, "ChangeMode");
  menu._dropdownLvLNumber = list;
  // Takes the same place and size as the list, so the two cannot be read at once; the menu gets a
  // reference to both.
  Text* name = UiText(app, column, "ModeName", {0.5f, 1}, {0, -28}, {300, 48},
                      Modes::ModeLabel(Modes::kMix), 30);
  name->SetColor(Color::White());
  menu.ModeName = name;
  for (int m = 0; m < kModeCount; ++m) {
    Image* tile = UiImage(app, column, std::string("Preview") + Modes::ModeLabel(m), {0.5f, 1},
                          {0, -66 - 60}, {300, 120}, kPreviewColors[m], SpriteShape::RoundedRect);
    tile->SetRaycastTarget(false);
    UiText(app, &tile->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {280, 100}, Modes::ModeLabel(m),
           44)
        ->SetColor(Color::White());
    // The tiles lie on top of one another, so just the one the menu holds as its current preview
    // starts active.
    tile->gameObject().SetActive(m == menu.oldPreview);
    // Appended in mode order, so an index into previewLvls is a mode number.
    menu.previewLvls.emplace_back(&tile->gameObject());
  }
  Text* countdown = UiText(app, column, "TextToStart", {0.5f, 0}, {0, 28}, {300, 44}, "", 28);
  countdown->SetColor({1, 0.9f, 0.4f, 1});
  menu.textToStart = countdown;
}

void BuildButtons(App& app, GameObject* page, PlayerListingsMenu& menu, LeaveRoomMenu& leave) {
  Button* start = UiButton(app, page, "ButtonStart", {1, 0}, {-190, 48}, {240, 64},
                           GameText(app, "roster.start"), {0.25f, 0.7f, 0.35f, 1});
  start->onClick.Bind(&menu, "OnClick_StartGame");
  menu.buttonStart = start;
  // Shares the place and size of the Start button. It starts hidden, so Start is the one seen
  // until the two are switched.
  Button* ready = UiButton(app, page, "ButtonReadyToStart", {1, 0}, {-190, 48}, {240, 64},
                           GameText(app, "roster.ready"), PlayerListingsMenu::kUnreadyColor);
  // The caption has to be the button's first child and carry a Text for this lookup to work.
  ready->gameObject().GetChild(0)->GetComponent<Text>()->SetColor(kInk);
  ready->onClick.Bind(&menu, "OnClick_ReadyUp");
  ready->gameObject().SetActive(false);
  menu.buttonReadyToStart = ready;
  Button* out = UiButton(app, page, "ButtonLeave", {0, 0}, {150, 48}, {240, 64},
                         GameText(app, "roster.leave"), {0.8f, 0.32f, 0.3f, 1});
  out->onClick.Bind(&leave, "OnClick_LeaveRoom");
}

GameObject* BuildPage(StartMenuParts& parts, CurrentRoomCanvas& canvas) {
  App& app = parts.app;
  Image* plate = UiImage(app, &canvas.gameObject(), "CurrentRoomMenu", {0.5f, 0.5f}, {0, 10},
                         kPageSize, kPageColor, SpriteShape::RoundedRect);
  GameObject* page = &plate->gameObject();
  Text* title = UiText(app, page, "RoomName", {0.5f, 1}, {0, -40}, {kPageSize.x - 60, 48}, "", 32);
  title->SetColor(Color::White());
  // A room name can be typed by a player, so any markup in it is shown as plain characters.
  title->SetRichText(false);
  canvas.roomName = title;
  return page;
}

}  // namespace

// Copies the mode menu, its canvas, the load panel and the buttons row out of parts as they stand,
// so the stage and the start menu's panels have to be built before this runs.
void BuildRoomRoster(StartMenuParts& parts) {
  App& app = parts.app;
  RegisterPlayerListingTemplate(app);
  GameObject* holder = SceneKit::UiCover(app, parts.canvas, "CurrentRoomCanvas");
  // This component sits on the cover, not on the page, so switching the page off leaves it active
  // and able to open the page again.
  auto* canvas = holder->AddComponent<CurrentRoomCanvas>();
  GameObject* page = BuildPage(parts, *canvas);
  // The roster and the leave action run while the page is open (Enter and Escape too).
  auto* menu = page->AddComponent<PlayerListingsMenu>();
  auto* leave = page->AddComponent<LeaveRoomMenu>();
  leave->menuButtonsPanel = parts.menuButtonsPanel;
  leave->modesMenu = parts.modesMenu;
  BuildList(app, page, *menu);
  BuildModeColumn(app, page, *menu);
  BuildButtons(app, page, *menu, *leave);
  canvas->_playerListingsMenu = menu;
  canvas->_leaveRoomMenu = leave;
  canvas->modesSelectionMenu = parts.modesSelectionConvas;
  canvas->currentRoomMenu = page;
  canvas->loadPanel = parts.loadPanel;
  page->SetActive(false);
  parts.currentRoomCanvas = canvas;
}

}  // namespace romp::game
