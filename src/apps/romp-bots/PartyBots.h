#pragma once

#include "BotSettings.h"

namespace romp {

// N headless players of the real game that go through one whole party game together: from the
// start menu into a hub room, into the portal of the mode, through its levels and finish
// panels to the final podium, and back to the start menu. Prints one JSON line per bot (room,
// total, place, coins before and after, back at the menu, given up). Returns the process exit code: 0 only when
// every bot reached the podium and came back to the start menu, all in one game room.
int RunPartyBots(const PartyBotsSettings& settings);

}  // namespace romp
