#pragma once

namespace romp {
class App;
class Button;
class GameObject;
}  // namespace romp

namespace romp::game {

class DailyBonus2;
class DailyBonusScreept;
class InitializationObjects;

// The daily bonus's chest area on the square, south of the plaza (z -11, x -4.5 .. 4.5): seven
// chests in a row with a sign over each (child 0 of the sign its countdown), the area's sign,
// and the open-chest button on `canvas`, bottom centre between the stick and the jump button,
// hidden until the character stands by today's chest. The coin label and sound bank come from
// the registry. The tile panel and its gift button (HubDailyBonusPanel) come with it.
struct DailyBonusArea {
  GameObject* root = nullptr;
  DailyBonus2* bonus = nullptr;
  Button* openButton = nullptr;
  DailyBonusScreept* panel = nullptr;  // the same bonus as a panel of day tiles
};
DailyBonusArea BuildDailyBonusArea(App& app, GameObject* world, GameObject* canvas,
                                   InitializationObjects& registry);

}  // namespace romp::game
