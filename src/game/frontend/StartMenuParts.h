#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class CreateRoomMenu;
class CurrentRoomCanvas;
class FirstMenu;
class ModesMenu;
class RoomsCanvases;
class TestConnect;

// What the start menu's builders hand each other. The scene is built in one order (see
// StartMenuScene.cpp): each builder fills its own fields and may read those filled before it;
// a reference to a part built later is set by that later builder.
struct StartMenuParts {
  App& app;
  GameObject* canvas = nullptr;  // the screen canvas every panel hangs from
  GameObject* camera = nullptr;  // the menu camera; the mode menu flies it between the pages

  // Made first, by the scene: the connection and the matchmaking (one object, "Connection").
  TestConnect* testConnect = nullptr;
  CreateRoomMenu* createRoomMenu = nullptr;

  // The 3D stage: pages, tabs, mode list, carousel, buy boxes, shop page, bonus pop-up.
  ModesMenu* modesMenu = nullptr;
  GameObject* modesSelectionConvas = nullptr;  // the mode list's canvas

  // The start menu's own panels: settings, nickname, connecting, offline, load panel, buttons.
  FirstMenu* firstMenu = nullptr;
  GameObject* connectPanel = nullptr;
  GameObject* loadPanel = nullptr;  // shown while a room is joined or created
  GameObject* menuButtonsPanel = nullptr;

  // The current-room page with the roster and the leave button.
  CurrentRoomCanvas* currentRoomCanvas = nullptr;

  // The create-or-join page with the room list, wiring both room pages together.
  RoomsCanvases* roomsCanvases = nullptr;
};

// The builders, in the order the scene calls them.
void BuildModesStage(StartMenuParts& parts);
void BuildStartMenuPanels(StartMenuParts& parts);
void BuildRoomRoster(StartMenuParts& parts);
void BuildRoomBrowser(StartMenuParts& parts);

}  // namespace romp::game
