#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The templates of the networked registry's test scene, by their own names: "NetworkCube"
// (pushed about by its owner), "NetworkQuad" (a sprite recoloured by event 0) and
// "NetworkPers" (a stand-in character its owner walks). The registry file names them with
// the paths they are created by.
inline constexpr const char* kNetworkCubeTemplate = "NetworkCube";
inline constexpr const char* kNetworkQuadTemplate = "NetworkQuad";
inline constexpr const char* kNetworkPersTemplate = "NetworkPers";

void RegisterNetworkTestTemplates(App& app);

}  // namespace romp::game
