/*
 * Swaps the world's gravity and spawns the duel walker on enable, then undoes both on disable,
 * with walker_ and gravityBefore_ carrying what has to be undone.
 */
#include "game/duels/lava/LavaSpawnHeroes.h"

#include "engine/App.h"
#include "game/core/DuelScoreHook.h"
#include "game/duels/DuelWalker.h"
#include "game/duels/lava/LavaHeightScores.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {

void LavaSpawnHeroes::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Of(app());
  // Saved only while empty, so a second enable with no disable between keeps the original gravity
  // and does not record kGravity in its place.
  if (!gravityBefore_) gravityBefore_ = world.gravity();
  world.SetGravity(kGravity);

  const WalkerArea area{spawnX0, spawnX1, spawnY, spawnY0, spawnY1};
  ControllerPersFreeWalk* walker = SpawnDuelWalker(app(), area, falldeep, "LavaSpawnHeroes");
  if (!walker) return;
  walker_ = walker;
  // A fall out of the arena that misses the lava comes back to the tower's foot.
  SetWalkerRespawn(*walker, area);
  auto* height = walker->gameObject().AddComponent<LavaHeightScores>();
  height->startPos = {0, walker->transform().position().y, 0};
  height->duelsInterface = duelsInterface;
  height->duelBlock = duelBlock;
}

void LavaSpawnHeroes::OnDisable() {
  RemoveDuelWalker(app(), walker_);
  if (gravityBefore_)
    if (PhysicsWorld* world = PhysicsWorld::Find(app())) world->SetGravity(*gravityBefore_);
  // Emptied so that the next enable saves the gravity in force then.
  gravityBefore_.reset();
}

}  // namespace romp::game
