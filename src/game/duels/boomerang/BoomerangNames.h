#pragma once

// The boomerang duel's networked templates, made by name on every client.
namespace romp::game::boomerang {

inline constexpr const char* kCharacterTemplate = "BumerangPers";
inline constexpr const char* kBoomerangTemplate = "Bumerang";
inline constexpr const char* kTentacleTemplate = "Tintakle";

// The tentacle's fall animation plays this long before the host removes it.
inline constexpr float kTentacleFallSeconds = 0.8f;

}  // namespace romp::game::boomerang
