#pragma once

// Every tag the game's scenes set and its components compare, exactly as set. The builders
// tag and the components compare the same constant, so a renamed tag cannot split them.
namespace romp::game::Tags {

inline constexpr const char* kUntagged = "Untagged";  // the engine's tag of a new object
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kPortal = "Portal";
inline constexpr const char* kRespawnMarker = "Resp";  // the hub's walker respawn points
inline constexpr const char* kEnd = "end";
inline constexpr const char* kTrap = "trap";
inline constexpr const char* kScore = "score";
inline constexpr const char* kScore10 = "score10";  // a duel tile worth 10 points once
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kDuelCoin = "DuelCoin";  // a duel's point coin, taken by distance
inline constexpr const char* kSpikes = "spikes";
inline constexpr const char* kCrack = "crack";
inline constexpr const char* kWater = "water";
inline constexpr const char* kSlime = "slime";
inline constexpr const char* kHeight = "Height";
inline constexpr const char* kSave = "Save";
inline constexpr const char* kRespawn = "Respawn";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCourseFinish = "CourseFinish";
inline constexpr const char* kGuide = "Guide1";
inline constexpr const char* kAnimOn = "AnimOn";
inline constexpr const char* kDistanceDisable = "DistanceDisable";
inline constexpr const char* kFall = "fall";
inline constexpr const char* kTrampoline = "b5";
inline constexpr const char* kRide = "blok";  // a moving block the walker rides on
inline constexpr const char* kPlayer = "Player";  // a party level character
inline constexpr const char* kWall = "blok";  // a wall of the Leap shaft: entering turns

// A chest that pays once per device, and the hub island area's pits, flags and chest.
inline constexpr const char* kChestOneTime = "ChestOneTime";
inline constexpr const char* kIsland = "Island";

}  // namespace romp::game::Tags
