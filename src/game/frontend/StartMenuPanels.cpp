/*
 * Builds the start menu's flat panels on the screen canvas and ties their buttons to the objects
 * that act on them. Each builder makes one piece and stores it in the shared parts, the FirstMenu
 * fields or both, wherever later code looks for it. A last step sets the references between the
 * menu, the connection, the matchmaking and the mode menu. Those last three come from earlier
 * builders and are tested for null before use, while the canvas has to be there. Buttons find
 * their actions by method name, so renaming a bound method means changing the string here too.
 */
#include <algorithm>

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/PlainNickname.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/LoadingAnimation.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/StartMenuPanelParts.h"
#include "game/frontend/StartMenuParts.h"
#include "game/hub/ScenePieces.h"
#include "game/kit/SceneKit.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/TestConnect.h"
#include "game/services/MenuServices.h"
#include "present/ui/Button.h"
#include "present/ui/Image.h"
#include "present/ui/InputField.h"
#include "present/ui/RectTransform.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

using namespace SceneKit;
using StartMenuPanels::kPanelColor;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0};
// Above the buttons row: the nickname bottom left, the offline notice bottom right.
constexpr float kStatusLineY = 132;

// Centres the panel on its parent, so panels on the same canvas overlap if shown together.
GameObject* Panel(App& app, GameObject* parent, const char* name, Vector2 size) {
  return &UiImage(app, parent, name, kCentre, {0, 0}, size, kPanelColor)->gameObject();
}

// Positions are offsets from the parent's centre, with positive y upwards.
Text* WhiteText(App& app, GameObject* parent, const char* name, Vector2 position, Vector2 size,
                std::string text, float fontSize) {
  Text* label = UiText(app, parent, name, kCentre, position, size, std::move(text), fontSize);
  label->SetColor(Color::White());
  return label;
}

// The wait while the service is reached; TestConnect animates its dots.
void BuildConnectingPanel(StartMenuParts& parts, FirstMenu& menu) {
  App& app = parts.app;
  // Not switched off here, unlike the load and nickname panels, so it shows from the start until
  // other code hides it.
  GameObject* panel = Panel(app, parts.canvas, "ConnectingPanel", {520, 140});
  // The caption starts with its first dot already in place.
  Text* dots = WhiteText(app, panel, "ConnectingText", {0, 0}, {480, 80},
                         GameText(app, "connect.connecting") + ".", 44);
  parts.connectPanel = panel;
  menu.connectPanel = panel;
  if (TestConnect* connection = parts.testConnect) {
    connection->connectingPanel = panel;
    connection->connectingTochki = dots;
  }
}

// Shown while a room is joined or created: the dots, a line the room pages write failures
// on ("LoadMessage"), and a way out.
void BuildLoadPanel(StartMenuParts& parts) {
  App& app = parts.app;
  GameObject* panel = Panel(app, parts.canvas, "LoadPanel", {560, 260});
  auto* dots = panel->AddComponent<LoadingAnimation>();
  // The animation sits on the panel it belongs to, which also lets the Cancel button bind to it
  // below.
  dots->loadText = WhiteText(app, panel, "LoadDots", {0, 65}, {300, 80}, "...", 64);
  Text* message =
      WhiteText(app, panel, "LoadMessage", {0, -5}, {520, 60}, GameText(app, "start.joining"), 26);
  message->SetRichText(false);  // failures may quote a room name
  Button* cancel = UiButton(app, panel, "ButtonCancelLoad", kCentre, {0, -85}, {220, 60},
                            GameText(app, "button.cancel"), {0.35f, 0.38f, 0.45f, 1});
  // Cancel carries two actions: closing the panel, and going back a page when there is a mode
  // menu.
  cancel->onClick.Bind(dots, "ClosePanelLoad");
  if (parts.modesMenu) cancel->onClick.Bind(parts.modesMenu, "LastMenu");
  panel->SetActive(false);
  parts.loadPanel = panel;
  // The matchmaking was made before this panel existed, so its reference can be set no earlier
  // than here.
  if (CreateRoomMenu* rooms = parts.createRoomMenu) rooms->loadPanel = panel;
}

// The first-run name: a cover that holds every press until the player confirms.
void BuildNicknamePanel(StartMenuParts& parts, FirstMenu& menu) {
  App& app = parts.app;
  GameObject* cover = UiCover(app, parts.canvas, "NicknamePanel");
  cover->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
  GameObject* panel = Panel(app, cover, "NicknameBox", {640, 320});
  WhiteText(app, panel, "NicknameTitle", {0, 105}, {600, 56}, GameText(app, "start.chooseNickname"),
            34);
  InputField* field = UiInputField(app, panel, "InputNicknamePanel", kCentre, {0, 25}, {440, 64},
                                   GameText(app, "start.nickname"));
  // The limit comes from the shared nickname constant, so the field and the other users of that
  // constant change together.
  field->SetCharacterLimit(static_cast<int>(kNicknameMaxCharacters));
  // Tags typed into the name stay visible as characters and do not style the text.
  if (Text* shown = field->textComponent()) shown->SetRichText(false);
  Text* hint = WhiteText(app, panel, "NicknameHint", {0, -35}, {600, 36},
                         GameText(app, "start.nicknameKeys"), 20);
  hint->SetColor({0.75f, 0.78f, 0.85f, 1});
  Button* ok = UiButton(app, panel, "ButtonNicknameOk", kCentre, {0, -100}, {220, 64},
                        GameText(app, "button.ok"), {0.2f, 0.65f, 0.3f, 1});
  ok->onClick.Bind(&menu, "CloseNicknamePanel");
  cover->SetActive(false);
  // The menu gets the cover, not the box, so hiding it removes the dimming and the press blocking
  // along with the panel.
  menu.nicknamePanel = cover;
  menu.inputTextNicknamePanel = field;
}

// The player's own name, bottom left, and the offline notice, bottom right.
void BuildStatusLine(StartMenuParts& parts, FirstMenu& menu) {
  App& app = parts.app;
  // The buttons row is 76 high around y 60, so it ends at 98; a plate 46 high around 132 begins at
  // 109, which leaves 11 between them. Both plates keep 20 from their screen edge: 200 - 180 on
  // the left, 190 - 170 on the right.
  GameObject* nick =
      &UiBacking(app, parts.canvas, "NickPlate", {0, 0}, {200, kStatusLineY}, {360, 46})
           ->gameObject();
  Text* nickText =
      UiText(app, nick, "NickText", kCentre, {0, 0}, {330, 46}, "", 26, TextAnchor::MiddleLeft);
  nickText->SetColor(Color::White());
  nickText->SetRichText(false);
  menu.nickText = nickText;
  GameObject* offline = &UiImage(app, parts.canvas, "OfflinePanel", {1, 0}, {-190, kStatusLineY},
                                 {340, 46}, {0.85f, 0.5f, 0.12f, 0.95f})
                             ->gameObject();
  WhiteText(app, offline, "OfflineText", {0, 0}, {330, 46}, GameText(app, "start.offlineNotice"),
            22);
  // Hidden at first; the menu holds the reference through which it can be shown.
  offline->SetActive(false);
  menu.offlinePanel = offline;
}

// One caption size for a row of buttons: the size the longest caption fits at.
template <size_t N>
void SameCaptionSize(Button* (&buttons)[N]) {
  // A ceiling for the minimum search. Two passes are needed because the smallest size is known
  // only once all captions have been read. If no button has a caption, the 1000 is applied to
  // nothing.
  float size = 1000;
  for (Button* b : buttons)
    if (Text* caption = b->gameObject().GetComponentInChildren<Text>(true))
      size = std::min(size, caption->fontSize());
  for (Button* b : buttons)
    if (Text* caption = b->gameObject().GetComponentInChildren<Text>(true))
      caption->SetFontSize(size);
}

// The name is given to the button's object; the key looks up its caption through GameText.
struct RowButton {
  const char* name;
  const char* key;
  Color color;
};

// Quick game, play alone, offline, create room, hub, quit: one row along the bottom.
void BuildButtonsRow(StartMenuParts& parts, FirstMenu& menu) {
  App& app = parts.app;
  // The order matters twice: it is the order on screen from left to right, and the binds below
  // pick buttons by index. Moving or inserting an entry means changing those indices as well.
  constexpr RowButton kButtons[] = {
      {"MenuButtonQuickGame", "start.quickGame", {0.2f, 0.65f, 0.3f, 1}},
      {"MenuButtonPlayAlone", "start.playAlone", {0.2f, 0.45f, 0.8f, 1}},
      {"MenuButtonOffline", "start.offline", {0.4f, 0.42f, 0.5f, 1}},
      {"MenuButtonCreateRoom", "start.createRoom", {0.5f, 0.3f, 0.75f, 1}},
      {"MenuButtonHub", "start.hub", {0.9f, 0.55f, 0.15f, 1}},
      {"MenuButtonQuit", "start.quit", {0.75f, 0.25f, 0.25f, 1}},
  };
  constexpr float kWidth = 168, kGap = 12;
  constexpr int kCount = static_cast<int>(std::size(kButtons));
  // Six buttons of 168 and five gaps of 12 make the row 1068 wide.
  GameObject* row = UiObject(app, parts.canvas, "MenuButtons", kBottom, {0, 60},
                             {kCount * kWidth + (kCount - 1) * kGap, 76});
  Button* buttons[kCount];
  for (int i = 0; i < kCount; ++i) {
    // Spreads the centres evenly around the middle: with six buttons at a pitch of 180, the first
    // is at -2.5 * 180 = -450 and the last at 450. Adding half a button, 84, gives 534, exactly
    // half the row.
    const float x = (i - (kCount - 1) / 2.0f) * (kWidth + kGap);
    buttons[i] = UiButton(app, row, kButtons[i].name, kCentre, {x, 0}, {kWidth, 72},
                          GameText(app, kButtons[i].key), kButtons[i].color);
    // The press sound is bound to all six in the loop, in addition to the action each gets below.
    if (parts.modesMenu) buttons[i]->onClick.Bind(parts.modesMenu, "ButtonSound");
  }
  // Runs after the loop because it needs all the captions to exist.
  SameCaptionSize(buttons);
  buttons[0]->onClick.Bind(&menu, "QuickGameButton");
  buttons[1]->onClick.Bind(&menu, "SingleplayerGameButton");
  buttons[2]->onClick.Bind(&menu, "SingleplayerButton");
  // Opening the create-room page is the mode menu's work, so without one this button gets no
  // action.
  if (parts.modesMenu) buttons[3]->onClick.Bind(parts.modesMenu, "Menu2");
  buttons[4]->onClick.Bind(&menu, "OpenHub");
  buttons[5]->onClick.Bind(&menu, "QuitGameButton");
  menu.buttonCreateRoomMenu = buttons[3];
  parts.menuButtonsPanel = row;
  if (TestConnect* connection = parts.testConnect)
    connection->buttonQuickGame = &buttons[0]->gameObject();
}

// The references between the menu, the connection, the matchmaking and the mode menu.
void WireMenu(StartMenuParts& parts, FirstMenu& menu) {
  menu._createRoomMenu = parts.createRoomMenu;
  menu.modesMenu = parts.modesMenu;
  // Both fields refer to the same object, so they have to be changed together.
  menu.ModesSelectionMenu = parts.modesSelectionConvas;
  menu.modesSelectionConvas = parts.modesSelectionConvas;
  if (TestConnect* connection = parts.testConnect) {
    connection->modesMenu = parts.modesMenu;
    connection->firstMenu = &menu;
    connection->modesSelectionConvas = parts.modesSelectionConvas;
  }
  if (CreateRoomMenu* rooms = parts.createRoomMenu) rooms->_modesMenu = parts.modesMenu;
  if (ModesMenu* modes = parts.modesMenu) {
    // Copies the value the menu holds at this moment, so the settings panel has to be built first.
    modes->settingsMenu = menu.settingsMenu;
    modes->firstMenu = &menu;
  }
}

}  // namespace

void BuildStartMenuPanels(StartMenuParts& parts) {
  App& app = parts.app;
  // The menu is where a run begins, so it brings the run's advert object.
  ScenePieces::PlaceAdvertObject(app);
  // Made before any panel because the builders write into its fields and bind buttons to it.
  auto* menu = app.CreateObject("FirstMenu")->AddComponent<FirstMenu>();
  parts.firstMenu = menu;
  BuildStatusLine(parts, *menu);
  BuildButtonsRow(parts, *menu);
  BuildConnectingPanel(parts, *menu);
  BuildLoadPanel(parts);
  StartMenuPanels::BuildSettingsPanel(parts, *menu);
  BuildNicknamePanel(parts, *menu);
  // Comes after the panels because it copies references they have set.
  WireMenu(parts, *menu);
  // Left of the mode list, below the tab bar; the rating prompt covers the rest when it shows.
  BuildMenuServices(app, parts.canvas, 100);
}

}  // namespace romp::game
