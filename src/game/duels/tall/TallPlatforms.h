#pragma once

#include <string>
#include <vector>

namespace romp {
class App;
}

namespace romp::game {

// The tall platforms duel's networked platforms, two sets the host alternates between, each
// platform with its coins on top. Every client registers them.
namespace TallPlatforms {

inline constexpr float kX = -160;
inline constexpr float kY = -128;  // the platforms' standing height
inline constexpr float kFirstZ = 439;
inline constexpr float kStepZ = 9;
inline constexpr int kCount = 11;
inline constexpr float kDepth = 7.4f;  // along z: 1.6 of air between two platforms

const std::vector<std::string>& Set0();  // the even places
const std::vector<std::string>& Set1();  // the odd places

void Register(App& app);

}  // namespace TallPlatforms

}  // namespace romp::game
