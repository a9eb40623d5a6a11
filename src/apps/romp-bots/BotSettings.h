#pragma once

#include <cstdint>
#include <string>

#include "net/udp/Transport.h"

// What each romp-bots command runs with, as its command line fills it in.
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

struct HubBotsSettings {
  std::string server = "127.0.0.1:7777";
  net::TransportKind transport = net::kDefaultTransport;
  int count = 3;
  double seconds = 20;
  uint64_t seed = 1;
  double joinTimeoutSeconds = 60;
};

struct PartyBotsSettings {
  std::string server = "127.0.0.1:7777";
  net::TransportKind transport = net::kDefaultTransport;
  int count = 4;
  int mode = 6;
  // 0: drawn from the system, so parties started one after another on one server do not
  // share user ids and room names; the seed is printed for a replay.
  uint64_t seed = 0;
  double timeoutSeconds = 900;
  // A bot that has looked this long for its game room gives up (and says so); the party
  // bot's own default (checked where the bots are made).
  static constexpr double kDefaultWaitSeconds = 60;
  double waitSeconds = kDefaultWaitSeconds;
};

}  // namespace romp
