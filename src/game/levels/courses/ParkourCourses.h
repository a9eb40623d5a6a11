#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The two checkpoint courses for rooms of eight, walked with the hub's character: scene 11
// plays mode 9, scene 12 plays mode 10. Each stores the player's last flag under its own key.
inline constexpr int kParkourCourseMode = 9;
inline constexpr int kTowerCourseMode = 10;
inline constexpr int kParkourCourseSceneIndex = 11;
inline constexpr int kTowerCourseSceneIndex = 12;
inline constexpr const char* kParkourCourseSceneName = "CourseParkour";
inline constexpr const char* kTowerCourseSceneName = "CourseTower";

// Builds the course of `mode` (9 or 10) into the app's current scene: geometry, flags under
// "Flags", the registry, the room synchroniser, the character spawner, the progress bar with
// its flag panel, the walking controls, the exit button, the disconnect panel, camera and light.
// Any other mode is a programmer error.
void BuildParkourCourseScene(App& app, int mode);

}  // namespace romp::game
