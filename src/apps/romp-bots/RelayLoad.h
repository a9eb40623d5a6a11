#pragma once

#include "BotSettings.h"

namespace romp {

// R rooms of N clients; every client sends a reliable event of the given size at the given
// rate, which the server relays to the others of its room. Prints one JSON line with what
// was sent, what arrived and the one-way latency (sender and receiver share one clock).
// Returns the process exit code.
int RunRelayLoad(const RelayLoadSettings& settings);

}  // namespace romp
