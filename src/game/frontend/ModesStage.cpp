/*
 * Builds the 3D stage the start menu's camera flies along and connects it to the menu component
 * that controls it. BuildModesStage puts that component on the camera object, gives it its sounds,
 * then passes it to the builders of the scenery, carousel, mode list, tabs, shop and pop-up. Panel
 * positions come from the same ModesCamera constants the camera aims at, so moving a page there
 * moves both.
 */
#include "engine/App.h"
#include "game/frontend/ModesCamera.h"
#include "game/frontend/ModesMenu.h"
#include "game/frontend/ModesStageParts.h"
#include "game/frontend/StartMenuParts.h"
#include "game/hub/HubCharacterModel.h"
#include "game/kit/SceneKit.h"
#include "game/online/CreateRoomMenu.h"
#include "game/online/TestConnect.h"
#include "present/audio/AudioService.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

namespace ModesStage {

namespace {

constexpr Color kBackdrop{0.2f, 0.27f, 0.45f, 1};
constexpr Color kFloor{0.36f, 0.42f, 0.55f, 1};
constexpr Color kBusyPanel{0.16f, 0.2f, 0.34f, 1};
constexpr Color kModesPanel{0.26f, 0.36f, 0.6f, 1};
constexpr Color kRoomsPanel{0.22f, 0.33f, 0.5f, 1};
constexpr Color kCarouselPanel{0.36f, 0.28f, 0.54f, 1};
constexpr Color kShopPanel{0.5f, 0.34f, 0.24f, 1};
constexpr Color kSettingsPanel{0.3f, 0.32f, 0.38f, 1};
// Depths: one wall behind the whole stage, each page's own panel just in front of it.
constexpr float kBackdropZ = 7;
// The panels are 0.2 thick and the backdrop 0.5, so with centred blocks they span 6.4 to 6.6 and
// 6.75 to 7.25; the gap keeps their faces from flickering through each other.
constexpr float kPanelZ = 6.5f;

// The depth in `centre` is ignored, which lets callers pass a camera target such as kRoomsPage
// directly although its z is the camera's.
void PagePanel(App& app, GameObject* stage, const char* name, Vector3 centre, Vector2 size,
               Color color) {
  SceneKit::Block(app, stage, name, {centre.x, centre.y, kPanelZ}, {size.x, size.y, 0.2f}, color,
                  false);
}

}  // namespace

void BuildScenery(App& app, GameObject* stage) {
  using namespace ModesCamera;
  // Wide and tall enough that no page, on any screen shape, looks past it into the sky.
  SceneKit::Block(app, stage, "Backdrop", {75, 5, kBackdropZ}, {200, 70, 0.5f}, kBackdrop, false);
  PagePanel(app, stage, "BusyPage", kBusyPage, {26, 14}, kBusyPanel);
  // Centred on the list's travel: the camera moves from -10 to 5, whose middle is -2.5. A height
  // of 36 reaches from -20.5 to 15.5, 10.5 beyond either end.
  PagePanel(app, stage, "ModesPage", {kModesX, -2.5f, 0}, {14, 36}, kModesPanel);
  PagePanel(app, stage, "RoomsPage", kRoomsPage, {14, 13}, kRoomsPanel);
  // Halfway between the two empty end podiums, one step outside the characters' row; the left one
  // stands at 62 - 1.1 = 60.9.
  const float carouselMiddle = (PodiumX(-1) + PodiumX(HubCharacterModel::kCharacterCount)) / 2;
  PagePanel(app, stage, "CarouselPage", {carouselMiddle, 3.5f, 0}, {44, 9}, kCarouselPanel);
  SceneKit::Block(app, stage, "CarouselFloor", {carouselMiddle, -0.2f, -0.5f}, {46, 0.4f, 15},
                  kFloor, false);
  PagePanel(app, stage, "ShopPage", kShopPage, {22, 13}, kShopPanel);
  // The hub's shop stand, as a reminder of where items are sold.
  SceneKit::Block(app, stage, "ShopStand", {kShopPage.x + 7, kShopPage.y - 3.5f, 2}, {3, 2, 1.5f},
                  {0.85f, 0.6f, 0.25f, 1}, false);
  PagePanel(app, stage, "SettingsPage", kSettingsPage, {22, 13}, kSettingsPanel);
}

}  // namespace ModesStage

void BuildModesStage(StartMenuParts& parts) {
  App& app = parts.app;
  auto* menu = parts.camera->AddComponent<ModesMenu>();
  // Must be set before BuildCarousel, which follows this reference to find the Camera for the buy
  // buttons' canvases.
  menu->camera1 = &parts.camera->transform();
  menu->audioSource = parts.camera->AddComponent<AudioSource>();
  AudioService& audio = app.Get<AudioService>();
  menu->buySound = audio.Clip("buy");
  menu->soundBonus = audio.Clip("bonus");
  menu->buttonSound = audio.Clip("click");
  menu->createRoom = parts.createRoomMenu;

  GameObject* stage = app.CreateObject("ModesStage");
  ModesStage::BuildScenery(app, stage);
  ModesStage::BuildCarousel(app, stage, *menu);
  GameObject* modeList = ModesStage::BuildModeList(parts, *menu);
  ModesStage::BuildTabBar(parts, *menu);
  ModesStage::BuildShopPage(parts, *menu);
  ModesStage::BuildBonusPopup(parts, *menu);

  parts.modesMenu = menu;
  parts.modesSelectionConvas = modeList;
  // The room menu and the connection object are optional; where present, they get their link back
  // to the menu once it is fully built.
  if (parts.createRoomMenu) parts.createRoomMenu->_modesMenu = menu;
  if (parts.testConnect) {
    parts.testConnect->modesMenu = menu;
    parts.testConnect->modesSelectionConvas = modeList;
  }
}

}  // namespace romp::game
