#pragma once

#include <cstdio>
#include <string>

#include "net/udp/Transport.h"
#include "net/udp/UdpSocket.h"

// What every romp-bots command does with its command line: "--name value" pairs, and the rule
// that bots only ever play against this machine.
namespace romp {

// Hands each "--name value" pair to `take`, which returns false (after printing why) to refuse
// it. False as well, with a message, when the last option has no value.
template <class Take>
bool ForEachOption(int argc, char** argv, Take&& take) {
  for (int i = 0; i < argc; i += 2) {
    const std::string name = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "romp-bots: %s needs a value\n", name.c_str());
      return false;
    }
    if (!take(name, std::string(argv[i + 1]))) return false;
  }
  return true;
}

inline bool UnknownOption(const std::string& name) {
  std::fprintf(stderr, "romp-bots: unknown option %s\n", name.c_str());
  return false;
}

// "--transport udp|enet": the kind, or false with a message.
inline bool TransportOption(const std::string& value, net::TransportKind& kind) {
  if (net::ParseTransportKind(value, &kind)) return true;
  std::fprintf(stderr, "romp-bots: --transport is udp or enet\n");
  return false;
}

// Load and play bots run only against this machine (127.x or localhost), at an address that
// can be used: one without a port would be retried until the time-out.
inline bool LocalServer(const std::string& server) {
  if (server.rfind("127.", 0) != 0 && server.rfind("localhost:", 0) != 0) {
    std::fprintf(stderr, "romp-bots: bots run only against this machine (127.x or localhost)\n");
    return false;
  }
  sockaddr_in address{};
  std::string error;
  if (net::udp::ResolveAddress(server, address, &error)) return true;
  std::fprintf(stderr, "romp-bots: --server: %s\n", error.c_str());
  return false;
}

}  // namespace romp
