#pragma once

#include <cstdint>
#include <string>

#include "net/udp/Transport.h"

namespace romp {

struct RelayLoadSettings {
  std::string server = "127.0.0.1:5055";
  net::TransportKind transport = net::kDefaultTransport;
  int rooms = 1;
  int perRoom = 4;
  double hz = 20;
  int bytes = 32;
  double seconds = 10;
  int threads = 0;  // 0: picked from the machine
  double joinTimeoutSeconds = 120;
  double drainSeconds = 2;
};

// R rooms of N clients; every client sends a reliable event of the given size at the given
// rate, which the server relays to the others of its room. Prints one JSON line with what
// was sent, what arrived and the one-way latency (sender and receiver share one clock).
// Returns the process exit code.
int RunRelayLoad(const RelayLoadSettings& settings);

}  // namespace romp
