#pragma once

namespace romp::game {

// The game's values that belong to a class rather than to one object: they carry a choice from
// one scene to the next for the whole run and are never stored. One record per app
// (`app.Get<ClassWideValues>()`), so clients side by side in one process keep their own.
struct ClassWideValues {
  struct LobbyManager5Values {
    int NUMBERMODE = 0;  // the mode chosen in the hub
  } lobbyManager5;
  struct CreateRoomMenuValues {
    int NUMBERMODE = 0;  // the mode chosen in the start menu flow
  } createRoomMenu;
  struct FirstMenuValues {
    bool offlineMode = false;  // the player chose to play alone: no reconnect panel
  } firstMenu;
};

}  // namespace romp::game
