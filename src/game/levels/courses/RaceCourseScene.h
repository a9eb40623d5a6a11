#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The race checkpoint course: scene 10, mode 8, for rooms of eight. A straight course of about
// 2000 units along +z on x = 0 that the course runner ("PlayerLevelFull") walks forward and
// back with two on-screen buttons and a jump button. Its checkpoint flags lie under "Saves"
// in course order (the same object is the progress bar's flags and the spawner's flags); the
// furthest one reached is stored as "scalePosBet" and the runner starts there next time.
inline constexpr int kRaceCourseMode = 8;
inline constexpr int kRaceCourseSceneIndex = 10;
inline constexpr const char* kRaceCourseSceneName = "CourseRace";

// Builds the course and its frame into the app's current scene.
void BuildRaceCourseScene(App& app);

}  // namespace romp::game
