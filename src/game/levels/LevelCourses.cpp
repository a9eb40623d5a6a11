/*
 * Ties each level id to its course code: a switch picks the builder, and two plain lists add
 * controllers and register templates. BuildLevelScene asks for the builder twice, first through
 * BuildWorld, which skips the plain course when there is one, then at the end to run it.
 */
#include "game/levels/LevelCourses.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyCourse.h"
#include "game/levels/flappy/FlyObstacles.h"
#include "game/levels/island/IslandCourse.h"
#include "game/levels/island/IslandTemplates.h"
#include "game/levels/jump/JumpLevel.h"
#include "game/levels/rebound/ReboundController.h"
#include "game/levels/rebound/ReboundLevel.h"
#include "game/levels/rebound/ReboundShaft.h"
#include "game/levels/spider/SpiderCourse.h"
#include "game/levels/zigzag/ZigZagCourse.h"

namespace romp::game {

// Only hands back a function pointer and builds nothing. Modes::kRun falls to null because
// BuildWorld lays that course itself before it asks here.
LevelCourseBuilder CourseBuilderOf(int levelId) {
  switch (levelId) {
    case Modes::kFly:
      return BuildFlyCourse;
    case Modes::kTurn:
      return BuildZigZagCourse;
    case Modes::kJump:
      return BuildJumpCourse;
    case Modes::kGrab:
      return SpiderCourse::Build;
    case Modes::kLeap:
      return BuildReboundLevel;
    case Modes::kDash:
      return BuildIslandCourse;
    default:
      return nullptr;
  }
}

void AddLevelControllers(GameObject& character, PlayerController_1& shell) {
  AddFlappyController(character, shell);
  AddIslandController(character, shell);
  AddReboundController(character, shell);
  AddZigZagController(character, shell);
  SpiderCourse::AddController(character, shell);
  AddJumpZombieController(character, shell);
}

// Takes no level id, so one call covers the templates of every level listed.
void RegisterLevelCourseTemplates(App& app) {
  FlyObstacles::Register(app);
  RegisterIslandTemplates(app);
  ReboundShaft::RegisterSegmentTemplates(app);
  SpiderCourse::RegisterTemplates(app);
  RegisterJumpTemplates(app);
}

}  // namespace romp::game
