#pragma once

#include <cstdint>
#include <string>

#include "net/udp/Transport.h"

namespace romp {

struct HubBotsSettings {
  std::string server = "127.0.0.1:7777";
  net::TransportKind transport = net::kDefaultTransport;
  int count = 3;
  double seconds = 20;
  uint64_t seed = 1;
  double joinTimeoutSeconds = 60;
};

// N headless players of the real game (its scenes, templates and hub lobby, over ENet) that
// open the hub, get into a hub room, wander, jump and play emotions for the given time, then
// print one JSON line each: the hub room, the nickname and how many other characters it saw.
// Returns the process exit code: 0 when every bot got into a hub room.
int RunHubBots(const HubBotsSettings& settings);

// `romp-bots hub ...`: parses the options after "hub" and runs the bots.
int HubBotsCommand(int argc, char** argv);

}  // namespace romp
