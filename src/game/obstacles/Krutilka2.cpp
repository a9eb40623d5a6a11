/*
 * Turns the wheel first, then copies carrier positions, so platforms match this frame's angle.
 */
#include "game/obstacles/Krutilka2.h"

#include <algorithm>

#include "engine/App.h"

namespace romp::game {

void Krutilka2::Update() {
  if (!TurnWhileNear()) return;
  // The shortest count wins: 4 platforms with 3 carriers move 3.
  const size_t n = std::min({kPlatforms, platforms.size(), parents.size()});
  for (size_t i = 0; i < n; ++i) {
    GameObject* platform = platforms[i].Get();
    GameObject* carrier = parents[i].Get();
    if (platform && carrier) platform->transform().SetPosition(carrier->transform().position());
  }
}

}  // namespace romp::game
