#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The online hub: the walkable square where players meet. Its characters, portals and panels
// are added by the hub's components as they are built.
void BuildHubScene(App& app);

}  // namespace romp::game
