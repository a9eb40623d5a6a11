#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// The three item stands of the square (east side, clear of the courses' portals): one head,
// one face and one back item, each with its panel on the hub canvas, shown while the local
// character stands at it.
void BuildItemStands(App& app, GameObject* world, GameObject* canvas);

}  // namespace romp::game
