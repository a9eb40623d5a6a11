#pragma once

// The press duel's networked templates, by the names every client registers them under.
namespace romp::game::press {

inline constexpr const char* kCharacterTemplate = "PressFactoryPers";
inline constexpr const char* kBoomTemplate = "PressFactoryBoom";

}  // namespace romp::game::press
