/*
 * Fills three small menu scenes on the shared page, each with its title, its buttons and a
 * component that carries out the clicks. Every scene makes its own MenuPerehods, and the two that
 * load scenes through ForLoadLevels make a loader as well. These must exist before the buttons,
 * because each button is bound to its target as it is made. The operation strings have to match
 * names the target offers.
 */
#include "game/frontend/OlderMenuScenes.h"

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/core/PlainNickname.h"
#include "game/frontend/ForLoadLevels.h"
#include "game/frontend/MenuPerehods.h"
#include "game/frontend/OlderMenuPage.h"
#include "game/frontend/TestScenes.h"
#include "game/frontend/menustage/MenuStageScene.h"
#include "game/kit/SceneKit.h"
#include "present/ui/InputField.h"

namespace romp::game {

namespace {

MenuPerehods* AddMenu(App& app) {
  return app.CreateObject("MenuPerehods")->AddComponent<MenuPerehods>();
}

}  // namespace

void BuildOlderNicknameScene(App& app) {
  OlderMenuPage page = BuildOlderMenuPage(app, GameText(app, "older.nicknameTitle"));
  MenuPerehods* menu = AddMenu(app);
  // The placeholder is filled with the offered name when the page opens.
  InputField* field =
      SceneKit::UiInputField(app, page.panel, "InputNickname", {0.5f, 1}, {0, -150}, {380, 64}, "");
  // Caps typing at the shared nickname limit, so the field and other users of the constant agree
  // on the length.
  field->SetCharacterLimit(static_cast<int>(kNicknameMaxCharacters));
  menu->textNick = field;
  OlderMenuButton(app, page, "ButtonSave", 1, GameText(app, "older.save"), menu, "SavePlayersName");
  OlderMenuButton(app, page, "ButtonStartMenu", 2, GameText(app, "older.startMenu"), menu,
                  "ToStartMenu");
}

// Moves between menus go to the menu component, while the test scenes go to the loader.
void BuildOlderMultiplayerScene(App& app) {
  OlderMenuPage page = BuildOlderMenuPage(app, GameText(app, "older.multiplayerTitle"));
  MenuPerehods* menu = AddMenu(app);
  ForLoadLevels* loader = OlderMenuLoader(app);
  OlderMenuButton(app, page, "ButtonHub", 0, GameText(app, "older.hub"), menu, "ToHub");
  OlderMenuButton(app, page, "ButtonStartMenu", 1, GameText(app, "older.startMenu"), menu,
                  "ToStartMenu");
  // This and the next two buttons share one operation and differ only in the bound argument, the
  // index of the scene to load.
  OlderMenuButton(app, page, "ButtonLobbyTest", 2, GameText(app, "older.lobbyTest"), loader,
                  "LoadNumber", kLobbyTestSceneIndex);
  OlderMenuButton(app, page, "ButtonNetworkTest", 3, GameText(app, "older.networkTest"), loader,
                  "LoadNumber", kNetworkTestSceneIndex);
  OlderMenuButton(app, page, "ButtonMenuStage", 4, GameText(app, "older.menuStage"), loader,
                  "LoadNumber", kMenuStageSceneIndex);
  OlderMenuLink(app, page, "LinkClassicMenus", 0, GameText(app, "older.classicSingleplayer"), menu,
                "ToSingleplayer");
}

void BuildOlderSingleplayerScene(App& app) {
  OlderMenuPage page = BuildOlderMenuPage(app, GameText(app, "older.singleplayerTitle"));
  MenuPerehods* menu = AddMenu(app);
  ForLoadLevels* loader = OlderMenuLoader(app);
  OlderMenuButton(app, page, "ButtonOffline", 0, GameText(app, "older.offline"), loader,
                  "OpenOfflinePlay");
  // Here the way back runs through the loader's own operation, unlike the other two pages, which
  // ask the menu component.
  OlderMenuButton(app, page, "ButtonStartMenu", 1, GameText(app, "older.startMenu"), loader,
                  "BackToMainMenu");
  OlderMenuLink(app, page, "LinkClassicMenus", 0, GameText(app, "older.classicMultiplayer"), menu,
                "ToMultiplayer");
}

}  // namespace romp::game
