#pragma once

#include <cstdint>

// Everything the clients of a room share through the multiplayer service: room and player
// property keys, event codes, mode and scene numbers. The strings and numbers are what every
// other client speaks, so they never change.
namespace romp::game {

namespace RoomKeys {
inline constexpr const char* kMode = "Mode";
inline constexpr const char* kNumbersLevelsInGame = "NumbersLevelsInGame";
inline constexpr const char* kCurrentNumberLevel = "CurrentNumberLevel";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kServerTime = "ServerTime";
inline constexpr const char* kBet = "Bet";
inline constexpr const char* kIsland = "Island";
inline constexpr const char* kBlock = "Block";
inline constexpr const char* kFallFoorsSync = "FallFoorsSync";
}  // namespace RoomKeys

namespace PlayerKeys {
inline constexpr const char* kNumberOfHero = "NumberOfHero";
inline constexpr const char* kHeroHeadItem = "HeroHeadItem";
inline constexpr const char* kHeroFaceItem = "HeroFaceItem";
inline constexpr const char* kHeroBackItem = "HeroBackItem";
inline constexpr const char* kReadyToStart = "ReadyToStart";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kFullScore = "FullScore";
inline constexpr const char* kScalePos = "scalePos";
inline constexpr const char* kFinish = "Finish";
// The duel (its place in the series, 0 to 4) a "Finish" was made in, written with it.
inline constexpr const char* kFinishDuel = "FinishDuel";
inline constexpr const char* kBlocksNumbers = "blocksNumbers";
inline constexpr const char* kCurrentNumberOfCube = "currentNumberOfCube";
inline constexpr const char* kRight = "right";
inline constexpr const char* kBombing = "bombing";
}  // namespace PlayerKeys

// Event codes. Codes 1 and 11 each have two unrelated senders that never share a scene.
namespace EventCodes {
inline constexpr uint8_t kColorChange = 0;           // [r, g, b] floats, unreliable
inline constexpr uint8_t kPlayerState = 1;           // [state, view number], unreliable
inline constexpr uint8_t kTentacleAnimation = 1;     // [true, view number], unreliable
inline constexpr uint8_t kRosterCountdown = 5;       // [seconds left], unreliable
inline constexpr uint8_t kBombPlayerOut = 9;         // [player index], reliable
inline constexpr uint8_t kBombHolder = 11;           // [holder index, bomb number], reliable
inline constexpr uint8_t kLevelJumpAnimation = 11;   // [instantiation number], unreliable
inline constexpr uint8_t kSynchronizationTime = 12;  // [instantiation number, seconds]
inline constexpr uint8_t kDuelPhaseClock = 88;       // [seconds in phase, phase], reliable
inline constexpr uint8_t kStarshipPosition = 121;    // [[x, y], view number], unreliable
inline constexpr uint8_t kEmotion = 124;             // [emotion number, view number], reliable
inline constexpr uint8_t kPressPillars = 135;        // [pillar indices, speed], unreliable
}  // namespace EventCodes

// Mode numbers: what a game room plays.
namespace Modes {
inline constexpr int kDuels = -2;
inline constexpr int kAnyOpenRoom = -1;
inline constexpr int kMix = 0;
inline constexpr int kFly = 1;
inline constexpr int kTurn = 2;
inline constexpr int kJump = 3;
inline constexpr int kGrab = 4;
inline constexpr int kLeap = 5;
inline constexpr int kRun = 6;
inline constexpr int kDash = 7;
inline constexpr int kFirstCourse = 8;
inline constexpr int kLastCourse = 10;
// The label a mode is shown with; empty for the modes that have none.
const char* ModeLabel(int mode);
inline bool IsCheckpointCourse(int mode) { return mode >= kFirstCourse && mode <= kLastCourse; }
inline bool IsSinglePartyLevel(int mode) { return mode >= kFly && mode <= kDash; }
}  // namespace Modes

// Scene numbers of the build list.
namespace Scenes {
// The start menu: where the game opens and where leaving a game leads.
inline constexpr int kEntry = 0;
inline constexpr int kFinalResults = 1;
inline constexpr int kDuels = 2;
inline constexpr int kFirstPartyLevel = 3;
inline constexpr int kLastPartyLevel = 9;
inline constexpr int kFirstCourse = 10;
inline constexpr int kLastCourse = 12;
// The online hub "SUPER Online", reached from the start menu; it is loaded by its name.
inline constexpr int kHub = 13;
inline constexpr const char* kHubName = "SUPER Online";
// The scene a single-level or checkpoint-course mode plays: mode + 2.
inline constexpr int SceneOfMode(int mode) { return mode + 2; }
}  // namespace Scenes

}  // namespace romp::game
