#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The online hub "SUPER Online": a square with platforms, ramps and portals where up to seven
// players walk, jump and play emotions. Its lobby controller connects as the scene opens.
void BuildHubScene(App& app);

}  // namespace romp::game
