#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

// What the square offers to climb to: trampolines (tag "b5") that throw the character high,
// and by one of them a tower with a one-time chest on top.
void BuildTrampolines(App& app, GameObject* world);
void BuildChestTower(App& app, GameObject* world);

// The tower chest's name and reward (its key is kept with the chest prefix).
inline constexpr const char* kTowerChestName = "hubTower";
inline constexpr int kTowerChestReward = 25;

}  // namespace romp::game
