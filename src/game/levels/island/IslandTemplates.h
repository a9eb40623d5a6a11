#pragma once

#include <vector>

#include "game/levels/island/LvLIslandSpawnIslands.h"

namespace romp {
class App;
}

namespace romp::game {

// The island shapes the ring is laid from: networked templates, each tagged "score", with its
// standing surface at the template's origin. They are modelled with z up and laid with a
// -90 tilt about x, so the generator's quarter turns about z spin them about the vertical.
const std::vector<LvLIslandSpawnIslands::IslandTemplate>& IslandTemplates();

// Registers the island templates (once per app), so every client can create the host's ring.
void RegisterIslandTemplates(App& app);

}  // namespace romp::game
