/*
 * Counts down to the next bird, creates it near a randomly picked spawn point and schedules its
 * removal.
 */
#include "game/match/SpawnBirdsWaitingRoom.h"

#include "engine/App.h"
#include "engine/GameObject.h"

namespace romp::game {

namespace {
constexpr float kNextBirdMin = 3;
constexpr float kNextBirdMax = 12.1f;
// How far from its spawn point a bird may appear, so the flock does not look lined up.
constexpr Vector3 kSpread{1.99f, 0.99f, 1.99f};
}  // namespace

void SpawnBirdsWaitingRoom::Update() {
  wait1 -= app().time().deltaTime();
  if (wait1 >= 0) return;
  // The new wait is set before the spawn attempt, so an empty spawn entry costs one full wait and
  // is not retried every frame.
  wait1 = app().random().Range(kNextBirdMin, kNextBirdMax);
  SpawnBird();
}

void SpawnBirdsWaitingRoom::SpawnBird() {
  if (spawnsBirds.empty()) return;
  Random& random = app().random();
  const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(spawnsBirds.size())));
  GameObject* spawn = spawnsBirds[pick].Get();
  if (!spawn) return;
  const Vector3 offset{random.Range(-kSpread.x, kSpread.x), random.Range(-kSpread.y, kSpread.y),
                       random.Range(-kSpread.z, kSpread.z)};
  GameObject* made = app().Instantiate(bird, spawn->transform().position() + offset,
                                       spawn->transform().rotation());
  // The timed removal bounds the flock: with at least 3 s between birds, about ten exist at once.
  if (made) app().Destroy(made, kBirdLifetime);
}

}  // namespace romp::game
