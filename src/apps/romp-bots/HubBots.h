#pragma once

#include "BotSettings.h"

namespace romp {

// N headless players of the real game (its scenes, templates and hub lobby, over ENet) that
// open the hub, get into a hub room, wander, jump and play emotions for the given time, then
// print one JSON line each: the hub room, the nickname and how many other characters it saw.
// Returns the process exit code: 0 when every bot got into a hub room.
int RunHubBots(const HubBotsSettings& settings);

}  // namespace romp
