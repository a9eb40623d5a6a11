/*
 * Builds two test scenes on the older menu page: one with a lobby manager and a connector, one
 * with a test room, its spawners and a random number generator. Each builder makes the page first,
 * then the components, then the buttons that call them, since a button needs its target when it is
 * made. Objects that depend on one another are joined by setting fields directly, such as the
 * room's spawners or the generator's text.
 */
#include "game/frontend/TestScenes.h"

#include "engine/App.h"
#include "game/core/GameText.h"
#include "game/frontend/ForLoadLevels.h"
#include "game/frontend/OlderMenuPage.h"
#include "game/frontend/testing/ConnectToServer.h"
#include "game/frontend/testing/InstantiateExample.h"
#include "game/frontend/testing/LobbyManager.h"
#include "game/frontend/testing/NetworkTestRoom.h"
#include "game/frontend/testing/NetworkTestTemplates.h"
#include "game/frontend/testing/QuickInstantiate.h"
#include "game/frontend/testing/RandomCustomPropertyGenerator.h"
#include "game/frontend/testing/SingletonReferences.h"
#include "game/kit/SceneKit.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

void Hint(App& app, const OlderMenuPage& page, const char* key) {
  // Parented to the canvas, not the panel, so the hint stays visible when the network scene
  // switches the panel off. It hangs 40 units below the middle of the top edge.
  Text* hint = SceneKit::UiText(app, page.canvas, "Hint", {0.5f, 1}, {0, -40}, {1100, 50},
                                GameText(app, key), 24);
  hint->SetColor(Color::White());
}

// The spawners wait, inactive, for the room: each creates its template when it starts.
void BuildSpawners(App& app, NetworkTestRoom& room) {
  GameObject* spawners = app.CreateObject("Spawners");
  // Switched off before it has children, so the components added below do not start yet and have
  // their _shablon set by the time they do.
  spawners->SetActive(false);
  GameObject* cube = app.CreateObject("QuickCube", spawners);
  cube->transform().SetPosition({-4, 2, 0});
  cube->AddComponent<QuickInstantiate>()->_shablon = kNetworkCubeTemplate;
  GameObject* quad = app.CreateObject("ExampleQuad", spawners);
  quad->transform().SetPosition({4, 2, 0});
  quad->AddComponent<InstantiateExample>()->_shablon = kNetworkQuadTemplate;
  GameObject* pers = app.CreateObject("ExamplePers", spawners);
  pers->transform().SetPosition({0, 0, 2});
  pers->AddComponent<InstantiateExample>()->_shablon = kNetworkPersTemplate;
  room.spawners = spawners;
}

}  // namespace

void BuildLobbyTestScene(App& app) {
  OlderMenuPage page = BuildOlderMenuPage(app, kLobbyTestSceneName);
  Hint(app, page, "test.lobbyHint");
  GameObject* lobby = app.CreateObject("LobbyManager");
  auto* manager = lobby->AddComponent<LobbyManager>();
  auto* connect = lobby->AddComponent<ConnectToServer>();
  // The connector shares the manager's object and keeps the create button, whose click goes to the
  // manager.
  connect->btnStart = OlderMenuButton(app, page, "ButtonCreate", 0,
                                      GameText(app, "test.createRoom"), manager, "CreateRoom");
  OlderMenuButton(app, page, "ButtonJoin", 1, GameText(app, "test.joinRoom"), manager, "JoinRoom");
  OlderMenuButton(app, page, "ButtonStartMenu", 2, GameText(app, "older.startMenu"),
                  OlderMenuLoader(app), "BackToMainMenu");
}

void BuildNetworkTestScene(App& app) {
  OlderMenuPage page = BuildOlderMenuPage(app, kNetworkTestSceneName);
  // The scene is the room's objects: no panel over them, the buttons along the bottom.
  page.panel->SetActive(false);
  Hint(app, page, "test.networkHint");
  app.CreateObject("SingletonReferences")->AddComponent<SingletonReferences>();
  auto* room = app.CreateObject("NetworkTestRoom")->AddComponent<NetworkTestRoom>();
  BuildSpawners(app, *room);
  auto* generator = app.CreateObject("RandomCustomPropertyGenerator")
                        ->AddComponent<RandomCustomPropertyGenerator>();
  Button* random = OlderMenuLink(app, page, "ButtonRandom", 0, GameText(app, "test.random"),
                                 generator, "OnClickButton");
  // A child of the button, anchored at its right edge: 80 wide and centred 50 out, it covers 10 to
  // 90 beyond that edge.
  Text* number =
      SceneKit::UiText(app, &random->gameObject(), "Number", {1, 0.5f}, {50, 0}, {80, 48}, "", 30);
  number->SetColor(Color::White());
  generator->_text = number;
  OlderMenuLink(app, page, "ButtonStartMenu", 3, GameText(app, "older.startMenu"),
                OlderMenuLoader(app), "BackToMainMenu");
}

}  // namespace romp::game
