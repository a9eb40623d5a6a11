/*
 * Spawns the local player's walking character for a duel, sets where it comes back after a fall,
 * and removes it again. Spawning goes through SpawnLocalWalker and removal through RemoveOwn.
 */
#include "game/duels/DuelWalker.h"

#include "engine/App.h"
#include "game/core/CharacterTemplateNames.h"
#include "game/duels/DuelCharacters.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "game/hub/SpawnLocalWalker.h"

namespace romp::game {

ControllerPersFreeWalk* SpawnDuelWalker(App& app, const WalkerArea& area, float fallDeep,
                                        std::string_view who) {
  Random& random = app.random();
  // Only x and z are random; the height is the area's own.
  const Vector3 at{random.Range(area.x0, area.x1), area.y, random.Range(area.z0, area.z1)};
  ControllerPersFreeWalk* walker = SpawnLocalWalker(app, kHubCharacterTemplate, at, who);
  if (walker) walker->fallDeep = fallDeep;
  return walker;
}

void SetWalkerRespawn(ControllerPersFreeWalk& walker, const WalkerArea& area) {
  // Index 0 takes the range's first bound and index 1 its second.
  walker.xSpawnInFall[0] = area.x0;
  walker.xSpawnInFall[1] = area.x1;
  walker.ySpawnInFall = area.y;
  walker.zSpawnInFall[0] = area.z0;
  walker.zSpawnInFall[1] = area.z1;
}

void RemoveDuelWalker(App& app, ObjectRef<ControllerPersFreeWalk>& walker) {
  // RemoveOwn works on an object handle, so the walker's object is put in a temporary one. If the
  // walker is already gone, the temporary stays null and nothing is destroyed.
  ObjectRef<GameObject> made;
  if (ControllerPersFreeWalk* own = walker.Get()) made = &own->gameObject();
  walker = nullptr;
  RemoveOwn(app, made);
}

}  // namespace romp::game
