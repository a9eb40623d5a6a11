/*
 * Builds the start menu's settings panel, a centred image with a title, a nickname field, two
 * dropdowns, two toggles and two buttons. The row builders place their controls on the panel, bind
 * each one's event to a FirstMenu operation by name and store the control in that menu's fields.
 * The code here keeps no state of its own, so the menu passed in is what ties the controls
 * together.
 */
#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/PlainNickname.h"
#include "game/frontend/FirstMenu.h"
#include "game/frontend/StartMenuPanelParts.h"
#include "game/frontend/StartMenuParts.h"
#include "game/kit/SceneKit.h"
#include "present/ui/Button.h"
#include "present/ui/Dropdown.h"
#include "present/ui/Image.h"
#include "present/ui/InputField.h"
#include "present/ui/Text.h"
#include "present/ui/Toggle.h"

namespace romp::game {

namespace {

using namespace SceneKit;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{640, 400};
// Rows sit 52 apart (110, 58, 6, -46, -98), so a height of 46 leaves a gap of 6 between
// neighbours. A new height has to fit that step.
constexpr float kRowHeight = 46;
constexpr float kLabelX = -160;   // a row's caption, left half
// A 300-wide control centred here covers 0 to 300, and a 280-wide caption centred at -160 covers
// -300 to -20, both inside the panel's half width of 320.
constexpr float kControlX = 150;  // a row's control, right half
constexpr Vector2 kControlSize{300, kRowHeight};

// A caption on the left half of a settings row at height `y`.
void RowCaption(App& app, GameObject* panel, const char* name, const char* key, float y) {
  Text* label = UiText(app, panel, name, kCentre, {kLabelX, y}, {280, kRowHeight},
                       GameText(app, key), 24, TextAnchor::MiddleLeft);
  label->SetColor(Color::White());
}

void BuildNicknameRow(App& app, GameObject* panel, FirstMenu& menu) {
  RowCaption(app, panel, "NicknameCaption", "start.nickname", 110);
  InputField* field = UiInputField(app, panel, "InputNickname", kCentre, {kControlX, 110},
                                   kControlSize, GameText(app, "start.nickname"));
  field->SetCharacterLimit(static_cast<int>(kNicknameMaxCharacters));
  // Typed tags show as plain characters instead of being read as markup.
  if (Text* shown = field->textComponent()) shown->SetRichText(false);
  field->onEndEdit.Bind(&menu, "ChangeNickname");
  menu.inputText = field;
}

void BuildDropdownRows(App& app, GameObject* panel, FirstMenu& menu) {
  RowCaption(app, panel, "FpsCaption", "start.frameRate", 58);
  // The list order fixes the index: "60" is entry 0 and "120" is entry 1.
  Dropdown* fps =
      UiDropdown(app, panel, "DropdownFps", kCentre, {kControlX, 58}, kControlSize, {"60", "120"});
  fps->onValueChanged.Bind(&menu, "SetFps");
  menu.fpsSelection = fps;

  RowCaption(app, panel, "QualityCaption", "start.graphics", 6);
  Dropdown* quality = UiDropdown(app, panel, "DropdownQuality", kCentre, {kControlX, 6},
                                 kControlSize, app.settings().qualityNames());
  quality->onValueChanged.Bind(&menu, "QualitySelection");
  menu.qualitySelection = quality;
}

void BuildConsentRows(App& app, GameObject* panel, FirstMenu& menu) {
  // Adverts stay impersonal until the player says otherwise; analytics are on by default.
  Toggle* cookies = UiToggle(app, panel, "ToggleCookies", kCentre, {0, -46}, {600, kRowHeight},
                             GameText(app, "start.cookies"), false);
  // The start value is given when the toggle is made, before this binding, so setting it does not
  // reach the menu's handler.
  cookies->onValueChanged.Bind(&menu, "ToogleChangeCookies");
  menu.toggleUseKookies = cookies;
  Toggle* analytics = UiToggle(app, panel, "ToggleAnalytics", kCentre, {0, -98}, {600, kRowHeight},
                               GameText(app, "start.analytics"), true);
  analytics->onValueChanged.Bind(&menu, "AnalyticsDisable");
  menu.analyticsAnable = analytics;
}

}  // namespace

GameObject* StartMenuPanels::BuildSettingsPanel(StartMenuParts& parts, FirstMenu& menu) {
  App& app = parts.app;
  GameObject* panel =
      &UiImage(app, parts.canvas, "SettingsMenu", kCentre, {0, 0}, kPanelSize, kPanelColor)
           ->gameObject();
  Text* title = UiText(app, panel, "SettingsTitle", kCentre, {0, 162}, {600, 50},
                       GameText(app, "start.settings"), 34);
  title->SetColor(Color::White());
  BuildNicknameRow(app, panel, menu);
  BuildDropdownRows(app, panel, menu);
  BuildConsentRows(app, panel, menu);
  Button* close = UiButton(app, panel, "ButtonCloseSettings", kCentre, {-120, -160}, {220, 56},
                           GameText(app, "button.close"), {0.2f, 0.55f, 0.85f, 1});
  close->onClick.Bind(&menu, "CloseSettingsMenu");
  // Centred at -120 and 120 with a width of 220, the two buttons cover -230 to -10 and 10 to 230.
  Button* older = UiButton(app, panel, "ButtonOlderMenus", kCentre, {120, -160}, {220, 56},
                           GameText(app, "start.olderMenus"), {0.35f, 0.38f, 0.45f, 1});
  older->onClick.Bind(&menu, "OpenOlderMenus");
  menu.settingsMenu = panel;
  // Switched off last, once the rows are in place and the menu holds the panel it will have to
  // show.
  panel->SetActive(false);
  return panel;
}

}  // namespace romp::game
