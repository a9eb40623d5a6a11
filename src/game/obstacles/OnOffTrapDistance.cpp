#include "game/obstacles/OnOffTrapDistance.h"

#include "engine/App.h"
#include "game/core/Tags.h"

namespace romp::game {

// Off from set-up on: only the start button of the local player's race switches it on, so
// copies of other players never do.
void OnOffTrapDistance::Awake() { SetEnabled(false); }

void OnOffTrapDistance::OnEnable() {
  // Collected now, while every piece is still active (scene lookups find active ones only),
  // and kept: a piece switched off must still be switched on again.
  if (traps.empty())
    for (GameObject* o : app().scenes().FindGameObjectsWithTag(Tags::kDistanceDisable))
      traps.emplace_back(o);
}

void OnOffTrapDistance::Update() {
  const Vector3 here = transform().position();
  for (const auto& ref : traps) {
    GameObject* trap = ref.Get();
    if (!trap) continue;
    const bool near = Vector3::Distance(here, trap->transform().position()) <= kDistance;
    if (trap->activeSelf() != near) trap->SetActive(near);
  }
}

}  // namespace romp::game
