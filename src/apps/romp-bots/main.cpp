// romp-bots: headless clients for load against a romp-server.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BotOptions.h"
#include "HubBots.h"
#include "PartyBots.h"
#include "RelayLoad.h"

namespace {

void Usage() {
  std::puts(
      "usage: romp-bots relay --server HOST:PORT --rooms R --per-room N --hz F --bytes B "
      "--seconds S [--threads T] [--transport udp|enet]\n"
      "  R rooms of N clients; each client sends a reliable event of B bytes F times a second\n"
      "  for S seconds; prints one JSON line (sent, delivered, expected, latency).\n"
      "usage: romp-bots hub --server HOST:PORT --count N --seconds S [--seed K]\n"
      "    [--transport udp|enet]\n"
      "  N players of the game open the hub, wander, jump and play emotions for S seconds;\n"
      "  prints one JSON line per bot (hub room, nickname, other characters seen).\n"
      "usage: romp-bots party --server HOST:PORT --count N --mode M [--seed K] [--timeout S]\n"
      "    [--wait-seconds W] [--transport udp|enet]\n"
      "  N players (1..4) of the game walk from a hub room into the portal of party mode M\n"
      "  together, play its game room's levels to the final podium and leave back to the hub\n"
      "  (at most S seconds, default 900; mode 6 takes 5 to 7 minutes); prints one JSON line\n"
      "  per bot (room, fullScore, place, coinsBefore, coinsAfter, backInHub, gaveUp) and exits\n"
      "  0 only when every bot came back to the hub. A bot that looks for its game room longer\n"
      "  than W seconds (default 60) says so and gives up. Without --seed the seed is drawn\n"
      "  and printed.");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "hub") return romp::HubBotsCommand(argc - 2, argv + 2);
  if (argc >= 2 && std::string(argv[1]) == "party")
    return romp::PartyBotsCommand(argc - 2, argv + 2);
  if (argc < 2 || std::string(argv[1]) != "relay") {
    Usage();
    return 2;
  }
  romp::RelayLoadSettings s;
  const bool read =
      romp::ForEachOption(argc - 2, argv + 2, [&](const std::string& arg, const std::string& v) {
        const double n = std::atof(v.c_str());
        if (arg == "--server")
          s.server = v;
        else if (arg == "--rooms")
          s.rooms = static_cast<int>(n);
        else if (arg == "--per-room")
          s.perRoom = static_cast<int>(n);
        else if (arg == "--hz")
          s.hz = n;
        else if (arg == "--bytes")
          s.bytes = static_cast<int>(n);
        else if (arg == "--seconds")
          s.seconds = n;
        else if (arg == "--threads")
          s.threads = static_cast<int>(n);
        else if (arg == "--transport")
          return romp::TransportOption(v, s.transport);
        else {
          romp::UnknownOption(arg);
          Usage();
          return false;
        }
        return true;
      });
  if (!read) return 2;
  // Bounded by design: the run stops by itself.
  if (s.rooms < 1 || s.rooms > 1000 || s.perRoom < 2 || s.perRoom > 16 || s.hz <= 0 ||
      s.hz > 1000 || s.bytes < 12 || s.bytes > 4000 || s.seconds <= 0 || s.seconds > 600) {
    std::fprintf(stderr,
                 "romp-bots: out of range (rooms 1..1000, per-room 2..16, hz 0..1000, bytes "
                 "12..4000, seconds 0..600)\n");
    return 2;
  }
  if (!romp::LocalServer(s.server)) return 2;
  return romp::RunRelayLoad(s);
}
