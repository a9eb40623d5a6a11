#include "game/levels/LevelCourses.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/levels/PlayerController_1.h"

namespace romp::game {

LevelCourseBuilder CourseBuilderOf(int levelId) {
  switch (levelId) {
    default:
      return nullptr;
  }
}

void AddLevelControllers(GameObject& /*character*/, PlayerController_1& /*shell*/) {}

void RegisterLevelCourseTemplates(App& /*app*/) {}

}  // namespace romp::game
