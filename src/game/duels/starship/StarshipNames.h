#pragma once

// The starship duel's template names: the networked ones every client registers (the ship,
// the meteor formations, the portal) and the local speed lines.
namespace romp::game::starship {

inline constexpr const char* kShipTemplate = "Starship";
inline constexpr const char* kPortalTemplate = "StarPortal";
inline constexpr const char* kFormationTemplates[] = {
    "MeteorsRing", "MeteorsWallLeft", "MeteorsWallRight", "MeteorsCross", "MeteorsBand"};
inline constexpr const char* kLineHTemplate = "StarLineH";
inline constexpr const char* kLineVTemplate = "StarLineV";
inline constexpr const char* kSparkTemplate = "StarSpark";

}  // namespace romp::game::starship
