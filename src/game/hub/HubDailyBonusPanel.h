#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class DailyBonusScreept;
class InitializationObjects;

// The daily bonus's tile panel on the hub canvas: seven day tiles (100 to 700 coins) on a panel
// in the middle of the screen with a close button, hidden until it opens; and the gift button
// that opens it, top left under the coin balance, clear of the stick, the jump button and the
// emotions.
DailyBonusScreept* BuildDailyBonusPanel(App& app, GameObject* canvas,
                                        InitializationObjects& registry);

}  // namespace romp::game
