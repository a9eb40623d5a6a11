#pragma once

// The boat duel's networked templates, made by name on every client.
namespace romp::game::boat {

inline constexpr const char* kBoatTemplate = "Lodka";
// The obstacles, indexed from 0; the first kShortTraps are the short ones, spaced closer.
inline constexpr const char* kTrapTemplates[] = {"BoatTrap0", "BoatTrap1", "BoatTrap2",
                                                 "BoatTrap3", "BoatTrap4", "BoatTrap5",
                                                 "BoatTrap6", "BoatTrap7"};
inline constexpr int kShortTraps = 6;

// The channel runs along +z at this x; the obstacles stand on its middle line.
inline constexpr float kChannelX = -59.24f;
inline constexpr float kChannelWidth = 8.4f;
inline constexpr float kStartZ = 38;
inline constexpr float kFinishZ = 104;

}  // namespace romp::game::boat
