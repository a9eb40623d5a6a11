#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/frontend/CreateJoinRoomCanvas.h"
#include "game/frontend/CurrentRoomCanvas.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/RoomListingsMenu.h"
#include "game/frontend/RoomsCanvases.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/SceneKit.h"
#include "game/online/CreateRoomMenu.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/InputField.h"
#include "present/ui/RectMask.h"
#include "present/ui/RectTransform.h"
#include "present/ui/ScrollRect.h"
#include "present/ui/Scrollbar.h"
#include "present/ui/Text.h"
#include "present/ui/VerticalLayoutGroup.h"

// The room browser: the create-or-join page of the start menu's rooms page (page 2), a panel
// in the middle of the screen between the tab bar and the menu's buttons row, and the object
// that wires both room pages together.
namespace romp::game {

namespace {

using SceneKit::UiButton;
using SceneKit::UiText;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPageSize{680, 460};
// Between the tab bar and the buttons row (and the nickname plate beside it).
constexpr Vector2 kPagePosition{0, 43};
// Opaque enough that the stage behind does not read through the rows.
constexpr Color kPageColor{0.06f, 0.08f, 0.14f, 0.94f};
constexpr Vector2 kListSize{620, 250};
constexpr float kRowSpacing = 6;
constexpr size_t kRoomNameMaxCharacters = 16;

struct BrowserPage {
  GameObject* page = nullptr;
  InputField* roomName = nullptr;
  Text* notice = nullptr;
  Button* back = nullptr;
  RoomListingsMenu* listings = nullptr;
};

// Name field, Create and Quick game along the top of the page, the failure notice under them.
void BuildActions(StartMenuParts& parts, BrowserPage& b) {
  App& app = parts.app;
  UiText(app, b.page, "Title", kCentre, {0, 198}, {400, 40}, GameText(app, "rooms.title"), 30);
  b.roomName = SceneKit::UiInputField(app, b.page, "RoomNameInput", kCentre, {-170, 146}, {300, 50},
                                      GameText(app, "rooms.namePlaceholder"));
  b.roomName->SetCharacterLimit(static_cast<int>(kRoomNameMaxCharacters));
  Button* create = UiButton(app, b.page, "CreateRoomButton", kCentre, {65, 146}, {150, 50},
                            GameText(app, "rooms.create"), {0.25f, 0.65f, 0.35f, 1});
  Button* quick = UiButton(app, b.page, "QuickGameButton", kCentre, {245, 146}, {170, 50},
                           GameText(app, "rooms.quickGame"), {0.25f, 0.45f, 0.85f, 1});
  if (CreateRoomMenu* menu = parts.createRoomMenu) {
    create->onClick.Bind(menu, "Onclick_CreateRoom");
    quick->onClick.Bind(menu, "OnClick_CreateOrJoinRandomRoom");
  }
  b.notice = UiText(app, b.page, "RoomNotice", kCentre, {0, 104}, {640, 30}, "", 20);
  b.notice->SetColor({1, 0.78f, 0.35f, 1});
}

// The scroll view of rooms: a masked viewport, the rows' content fitted to them, a bar.
void BuildList(StartMenuParts& parts, BrowserPage& b, GameObject& holder) {
  App& app = parts.app;
  Image* view = SceneKit::UiImage(app, b.page, "RoomList", kCentre, {-8, -38}, kListSize,
                                  {0.03f, 0.05f, 0.1f, 0.6f}, SpriteShape::Rect);
  view->gameObject().AddComponent<RectMask>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  GameObject* content = app.CreateObject("Content", &view->gameObject());
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, 0});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(kRowSpacing);
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  layout->SetFitToChildren(false, true);
  scroll->SetContent(contentRect);
  scroll->SetScrollSensitivity(kRoomListingHeight + kRowSpacing);
  Image* bar = SceneKit::UiImage(app, b.page, "RoomListBar", kCentre, {kListSize.x / 2 + 4, -38},
                                 {14, kListSize.y}, {1, 1, 1, 0.15f}, SpriteShape::Rect);
  auto* scrollbar = bar->gameObject().AddComponent<Scrollbar>();
  scrollbar->SetDirection(ScrollbarDirection::BottomToTop);
  Image* handle = SceneKit::UiImage(app, &bar->gameObject(), "Handle", kCentre, {0, 0}, {14, 40},
                                    {1, 1, 1, 0.6f});
  scrollbar->SetHandleRect(handle->gameObject().GetComponent<RectTransform>());
  scroll->SetVerticalScrollbar(scrollbar);
  Text* empty = UiText(app, b.page, "NoRooms", kCentre, {-8, -38}, {560, 40},
                       GameText(app, "rooms.empty"), 22);
  empty->SetColor({0.8f, 0.85f, 0.95f, 1});

  b.listings = holder.AddComponent<RoomListingsMenu>();
  b.listings->_content = content;
  b.listings->CreateJoinMenuObject = b.page;
  b.listings->emptyNotice = &empty->gameObject();
  b.listings->scrollView = scroll;
}

// Back to the mode list, and the keys that work on the page.
void BuildBackRow(StartMenuParts& parts, BrowserPage& b) {
  App& app = parts.app;
  b.back = UiButton(app, b.page, "BackButton", kCentre, {-255, -196}, {140, 44},
                    GameText(app, "rooms.back"), {0.4f, 0.42f, 0.5f, 1});
  if (parts.firstMenu) b.back->onClick.Bind(parts.firstMenu, "BackToModesSelectionMenu");
  if (parts.modesMenu) b.back->onClick.Bind(parts.modesMenu, "Menu1");
  Text* keys = UiText(app, b.page, "KeysHint", kCentre, {75, -196}, {500, 30},
                      GameText(app, "rooms.keys"), 17);
  keys->SetColor({0.75f, 0.8f, 0.9f, 1});
}

// Hands the page to the parts built before it, where they have no reference of their own.
void WireEarlierParts(StartMenuParts& parts, const BrowserPage& b, RoomsCanvases& rooms) {
  if (CreateRoomMenu* menu = parts.createRoomMenu) {
    menu->_roomname = b.roomName;
    menu->_roomsCanvases = &rooms;
    menu->listingsMenu = b.listings;
    menu->failureNotice = b.notice;
    if (!menu->_modesMenu.Get()) menu->_modesMenu = parts.modesMenu;
    if (!menu->loadPanel.Get()) menu->loadPanel = parts.loadPanel;
  }
  if (ModesMenu* modes = parts.modesMenu) modes->CreateJoinRoomConvasMenu = b.page;
  if (FirstMenu* first = parts.firstMenu) first->CreateJoinRoomConvasMenu = b.page;
  if (CurrentRoomCanvas* current = parts.currentRoomCanvas) {
    if (!current->createJoinRoomMenu.Get()) current->createJoinRoomMenu = b.page;
    if (!current->modesSelectionMenu.Get())
      current->modesSelectionMenu = parts.modesSelectionConvas;
    if (!current->loadPanel.Get()) current->loadPanel = parts.loadPanel;
  }
}

}  // namespace

void BuildRoomBrowser(StartMenuParts& parts) {
  App& app = parts.app;
  RegisterRoomListingTemplate(app);
  // The wiring lives on an object that is always on, so the room list follows the lobby even
  // while the page is hidden (the search by mode walks it from any page).
  GameObject* holder = app.CreateObject("RoomsCanvases");
  BrowserPage b;
  b.page = &SceneKit::UiImage(app, parts.canvas, "CreateJoinRoomMenu", kCentre, kPagePosition,
                              kPageSize, kPageColor)
                ->gameObject();
  BuildActions(parts, b);
  BuildList(parts, b, *holder);
  BuildBackRow(parts, b);
  b.listings->backButton = b.back;

  auto* page = holder->AddComponent<CreateJoinRoomCanvas>();
  page->_createRoomMenu = parts.createRoomMenu;
  page->_roomListingsMenu = b.listings;
  auto* rooms = holder->AddComponent<RoomsCanvases>();
  rooms->createJoinRoomCanvas = page;
  rooms->currentRoomCanvas = parts.currentRoomCanvas;
  parts.roomsCanvases = rooms;
  WireEarlierParts(parts, b, *rooms);
  b.page->SetActive(false);
}

}  // namespace romp::game
