#pragma once

#include <cstdint>
#include <string>

#include "game/bots/PartyBot.h"
#include "net/udp/Transport.h"

namespace romp {

struct PartyBotsSettings {
  std::string server = "127.0.0.1:7777";
  net::TransportKind transport = net::kDefaultTransport;
  int count = 4;
  int mode = 6;
  // 0: drawn from the system, so parties started one after another on one server do not
  // share user ids and room names; the seed is printed for a replay.
  uint64_t seed = 0;
  double timeoutSeconds = 900;
  // A bot that has looked this long for its game room gives up (and says so).
  double waitSeconds = game::PartyBot::kDefaultWaitSeconds;
};

// N headless players of the real game that go through one whole party game together: from a
// hub room into the portal of the mode, through its levels and finish panels to the final
// podium, and back to a hub room. Prints one JSON line per bot (room, total, place, coins
// before and after, back in the hub, given up). Returns the process exit code: 0 only when
// every bot reached the podium and came back to the hub, all in one game room.
int RunPartyBots(const PartyBotsSettings& settings);

// `romp-bots party ...`: parses the options after "party" and runs the bots.
int PartyBotsCommand(int argc, char** argv);

}  // namespace romp
