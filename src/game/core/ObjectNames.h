#pragma once

// Names of scene objects that components look up by name and builders create under the same
// name. One constant per name keeps a builder and the components that find its object together.
namespace romp::game::ObjectNames {

inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kTapText = "TapText";      // the tap prompt; child 0: players in room
inline constexpr const char* kWaitSec = "WaitSec";      // the level's centre text
inline constexpr const char* kRoomName = "RoomName";    // the room title of a level or course
inline constexpr const char* kCoinsText = "CoinsText";  // the coin counter
inline constexpr const char* kYouPos = "You pos";       // the local player's place line
inline constexpr const char* kRoomLabel = "TRN";        // the hub's room and region label
inline constexpr const char* kCameraPivot = "CenterPers";
inline constexpr const char* kCameraPosition = "camPos";

}  // namespace romp::game::ObjectNames
