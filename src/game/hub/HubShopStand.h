#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class InitializationObjects;
class Shop5;

// The character shop of the hub square (west side, south of the ramp): the stand, the podium
// where the chosen character is shown, the shop button and the shop panel on the hub canvas.
Shop5* BuildShopStand(App& app, GameObject* world, GameObject* canvas,
                      InitializationObjects& registry);

}  // namespace romp::game
