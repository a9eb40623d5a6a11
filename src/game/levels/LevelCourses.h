#pragma once

namespace romp {
class App;
class GameObject;
}  // namespace romp

namespace romp::game {

class PlayerController_1;
struct LevelSceneParts;

// Where each party level plugs into the shared frame, one entry per level in LevelCourses.cpp.

// The builder of a level's own course and generators; null for a level that has none (the
// frame then lays its plain stand-in course).
using LevelCourseBuilder = void (*)(LevelSceneParts&);
LevelCourseBuilder CourseBuilderOf(int levelId);

// Adds every level's controller to the party level character and sets the shell's slot.
void AddLevelControllers(GameObject& character, PlayerController_1& shell);

// Registers the networked templates the levels' generators create (islands, blocks, ...), so
// every client can make the room objects the host creates.
void RegisterLevelCourseTemplates(App& app);

}  // namespace romp::game
