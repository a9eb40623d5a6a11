#pragma once

#include <cstdint>

#include "apps/common/CommandLine.h"
#include "engine/Log.h"
#include "net/server/ServerSettings.h"
#include "net/udp/Transport.h"

// romp-server's command line, read apart from the loop so it can be checked without starting
// a server.
namespace romp {

struct ServerOptions {
  net::ServerSettings settings;
  net::EnetOptions enet = DefaultEnet();
  net::TransportKind transport = net::kDefaultTransport;
  LogLevel level = LogLevel::Info;
  double statusSeconds = 10;
  int metricsPort = -1;  // off
  int tickMs = -1;       // by transport
  int batchMs = -1;      // by transport
  int batchMaxMs = 16;

  static net::EnetOptions DefaultEnet();
};

// Reads every option into `options`; a value out of its range, not a whole number or not one
// of its words is refused with one line naming the option and why (status 2).
CommandLine ParseServerOptions(int argc, const char* const* argv, ServerOptions& options);

}  // namespace romp
