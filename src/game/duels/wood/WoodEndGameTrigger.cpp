/*
 * Passes the touch of a collider tagged kEnd on to EndGame1 of the linked WoodSpawn, if there is
 * one.
 */
#include "game/duels/wood/WoodEndGameTrigger.h"

#include "engine/GameObject.h"
#include "game/core/Tags.h"
#include "game/duels/wood/WoodSpawn.h"
#include "physics/Collider.h"

namespace romp::game {

void WoodEndGameTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::kEnd)) return;
  if (WoodSpawn* spawn = woodSpawn.Get()) spawn->EndGame1();
}

}  // namespace romp::game
