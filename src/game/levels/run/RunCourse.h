#pragma once

#include <vector>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class SpawnPlayers1;

// The obstacle run of the "Run" party level (scene 8, level 6): a straight course along +z on
// x = 0, about 2000 units, worth the level's 300 seconds. Runners never move in x, so every
// piece spans the course's width and each lane meets it.
//
// The start grid "Spawns" holds the 20 start rows the room's "Bet" (0 to 19) picks from; the
// checkpoint flags ("Save", trigger "AnimGo" on child 0) lie under "Saves" about every 150
// units; the heavy hammers ("DistanceDisable") all lie within the first 570 units, the window
// the runner switches once at the start.
struct RunCourse {
  static constexpr float kWidth = 5;
  // Where runners start across the course (SpawnPlayers1's minX / maxX).
  static constexpr float kLaneMinX = -1.5f;
  static constexpr float kLaneMaxX = 1.5f;
  static constexpr int kStartRows = 20;
  static constexpr float kHeavyWindow = 570;

  std::vector<ObjectRef<GameObject>> rows;  // the children of "Spawns", in order
  float startZ = 0;                         // the near end of the ground
  float firstObstacleZ = 0;                 // where the grid ends and the first section starts
  float finishZ = 0;                        // the finish wall's near face
};

// Builds the course under a new object "RunCourse".
RunCourse BuildRunCourse(App& app);

// The run's spawn ranges: across the lanes, at the row (a runner lands on its row's ground).
void ConfigureRunSpawner(SpawnPlayers1& spawner);

// The banner "RunFinish" (inactive) that tells the local runner at the end wall it finished
// and counts down to what follows, with its RunFinishBanner on an active object.
void BuildRunFinishBanner(App& app, GameObject* canvas, float finishZ);

// Where the camera starts: beside the course at the first row, looking across and ahead, so
// the runner stays in view while the level camera keeps the anchor level with it.
void RunCameraStart(Vector3& eye, Vector3& target);

}  // namespace romp::game
