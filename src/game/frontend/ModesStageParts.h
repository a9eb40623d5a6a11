#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class ModesMenu;
struct StartMenuParts;

// The pieces of the mode and character stage, each built by one function (BuildModesStage
// calls them in this order).
namespace ModesStage {

// Floor strips, backdrops and props behind every page, around z 0.
void BuildScenery(App& app, GameObject* stage);
// The mode list on page 1: a canvas in the world with a card per mode, the quick game and the
// hub; returns the canvas object.
GameObject* BuildModeList(StartMenuParts& parts, ModesMenu& menu);
// The 28 podiums of page 3 with their models, locked looks, buy boxes and buy buttons.
void BuildCarousel(App& app, GameObject* stage, ModesMenu& menu);
// On the screen canvas: the tab bar with its outlines, the character icon and the coins.
void BuildTabBar(StartMenuParts& parts, ModesMenu& menu);
// The shop page's panel (page 4).
void BuildShopPage(StartMenuParts& parts, ModesMenu& menu);
// The bonus pop-up, over every other panel.
void BuildBonusPopup(StartMenuParts& parts, ModesMenu& menu);

}  // namespace ModesStage

}  // namespace romp::game
