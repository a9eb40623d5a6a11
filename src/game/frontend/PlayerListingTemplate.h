#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The roster's row, made locally under the roster's list for each player in the room.
inline constexpr const char* kPlayerListingTemplate = "PlayerListing";
inline constexpr float kPlayerListingWidth = 420;
inline constexpr float kPlayerListingHeight = 56;

// Registers the row template once per app.
void RegisterPlayerListingTemplate(App& app);

}  // namespace romp::game
