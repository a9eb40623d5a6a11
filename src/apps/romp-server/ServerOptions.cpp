/*
 * Turns the server's command line into a filled ServerOptions. Three helpers register the network,
 * limit and loop options on one parser, each option bound to a field or to a small lambda that
 * converts and stores the value. Nothing is stored at registration: the writes happen while
 * cli::Parse runs, after the range checks. An option that is not given leaves its field's default
 * in place, and several defaults of -1 tell main to choose for itself.
 */
#include "ServerOptions.h"

#include <climits>

#include "apps/common/CommonOptions.h"

namespace romp {
namespace {

using cli::kNoUpperBound;
using cli::WholeNumber;

// Adds a whole-number option from `min` to `max` that hands its value to `take`: the fields
// it goes to are narrower than the text (port 70000 would wrap to 4464), so the range is
// checked first.
template <class Take>
CLI::Option* AddWhole(CLI::App& cli, const char* name, long long min, long long max,
                      const std::string& what, Take take) {
  // CLI11 runs the check on the text before it calls `take`, so the narrowing casts in the callers
  // rely on min and max fitting the target field.
  return cli.add_option_function<long long>(name, take, what)
      ->type_name("N")
      ->check(WholeNumber(min, max));
}

void AddNetworkOptions(CLI::App& cli, ServerOptions& o) {
  AddWhole(cli, "--port", 0, 65535, "UDP port (default 5055; 0 picks a free one)",
           [&o](long long n) { o.enet.port = static_cast<uint16_t>(n); });
  cli::AddTransport(cli, o.transport, "udp (ours) or enet (default enet)");
  cli.add_option("--bind", o.enet.bindHost, "address to bind (default 127.0.0.1)")
      ->type_name("ADDRESS");
  // main also copies this number into settings.limits.maxConnections, so the transport and the
  // room service work with the same cap.
  AddWhole(cli, "--max-connections", 1, 4000,
           "connections at most, 1 to 4000 (ENet's limit is 4095 peers; default 4000)",
           [&o](long long n) { o.enet.maxPeers = static_cast<size_t>(n); });
  AddWhole(cli, "--socket-buffer-kb", 1, 1 << 20,
           "UDP receive and send buffer (default 4096; the kernel caps it at "
           "net.core.rmem_max / wmem_max)",
           [&o](long long kb) {
             // Both directions get the same size. The upper bound of 1 << 20 KB comes to
             // 1073741824 bytes, which still fits a signed 32-bit integer.
             o.enet.receiveBufferBytes = o.enet.sendBufferBytes = static_cast<size_t>(kb) * 1024;
           });
  // The unset value -1 lies outside the accepted range, so main can tell "off" from 0, which opens
  // a listener on a free port. The upper bound also keeps main's cast to uint16_t exact.
  cli.add_option("--metrics-port", o.metricsPort,
                 "serve the counters as text over TCP on this port (default off; 0 picks one)")
      ->type_name("N")
      ->check(WholeNumber(0, 65535));
}

void AddLimitOptions(CLI::App& cli, ServerOptions& o) {
  net::ServerLimits& l = o.settings.limits;
  AddWhole(cli, "--max-rooms", 1, INT32_MAX, "rooms at most (default 10000)",
           [&l](long long n) { l.maxRooms = static_cast<uint32_t>(n); });
  // 255 is the largest value a uint8_t holds; 256 would be stored as 0.
  AddWhole(cli, "--max-players", 1, 255,
           "players per room, 1 to 255, also the maximum of rooms created with 0 (default 16)",
           [&l](long long n) { l.maxPlayersPerRoom = static_cast<uint8_t>(n); });
  AddWhole(cli, "--rate", 1, INT32_MAX, "messages per second per client (default 200)",
           [&l](long long n) { l.messagesPerSecond = static_cast<double>(n); });
  AddWhole(cli, "--burst", 1, INT32_MAX, "messages a client may send at once (default 400)",
           [&l](long long n) { l.messageBurst = static_cast<double>(n); });
  AddWhole(cli, "--message-bytes", 1, INT32_MAX,
           "largest message a client may send (default 16384)",
           [&o](long long n) { o.settings.wire.maxClientMessageBytes = static_cast<uint32_t>(n); });
  cli.add_option("--game-version", o.settings.gameVersion,
                 "serve only this game version (default: all, each apart)")
      ->type_name("V");
}

void AddLoopOptions(CLI::App& cli, ServerOptions& o) {
  cli.add_option_function<std::string>(
         "--log-level",
         [&o](const std::string& name) {
           // The word is matched against LogLevelName, and a word without a match would leave the
           // level unchanged. The list given to OneOf below must therefore keep the same spellings
           // as LogLevelName.
           for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
             if (LogLevelName(l) == name) o.level = l;
         },
         "debug, info, warning or error (default info)")
      ->type_name("L")
      ->check(cli::OneOf({"debug", "info", "warning", "error"}));
  // With 0 main skips the status line altogether, so the period is never used as a divisor there.
  AddWhole(cli, "--status-seconds", 0, INT32_MAX, "period of the status line (default 10, 0 = off)",
           [&o](long long n) { o.statusSeconds = static_cast<double>(n); });
  // Left at -1, main picks the value by transport. A value of 0 also turns off the load-driven
  // hold in main, even over udp.
  cli.add_option("--tick-ms", o.tickMs,
                 "shortest loop pass, 0 to 1000 (default 5 over enet, 2 over udp); 0 = as fast "
                 "as packets come")
      ->type_name("N")
      ->check(WholeNumber(0, 1000));
  // Held acknowledgements must stay well inside the peers' shortest resend time-out.
  cli.add_option("--batch-ms", o.batchMs,
                 "a message waits this long, 0 to 50, for more to the same client before it is "
                 "sent: fewer datagrams, more latency (default over enet 0; over udp it follows "
                 "the load, see --batch-max-ms)")
      ->type_name("N")
      ->check(WholeNumber(0, 50));
  // main uses this only when the hold adapts: udp, no --batch-ms and a tick above 0. The
  // acknowledgement delay is at least three times the longest hold, so raising this limit can
  // raise that delay too.
  cli.add_option("--batch-max-ms", o.batchMaxMs,
                 "over udp without --batch-ms: the wait grows from 0 when the loop is idle to N "
                 "when it is busy (default 16; at most 50)")
      ->type_name("N")
      ->check(WholeNumber(0, 50));
  cli.add_option("--seed", o.settings.seed,
                 "seed for tokens and room names (default: from the system)")
      ->type_name("N")
      ->check(WholeNumber(0, kNoUpperBound));
}

}  // namespace

// Used as the initialiser of ServerOptions::enet, so these values are in place before parsing and
// stay unless an option replaces them.
net::EnetOptions ServerOptions::DefaultEnet() {
  net::EnetOptions enet;
  enet.port = 5055;
  enet.maxPeers = 4000;
  // Thousands of peers can land a few thousand datagrams between two passes.
  enet.receiveBufferBytes = 4096 * 1024;
  enet.sendBufferBytes = 4096 * 1024;
  return enet;
}

// The parser holds references into `options`, but it is local and ends with this call, so
// `options` only has to live until the return.
CommandLine ParseServerOptions(int argc, const char* const* argv, ServerOptions& options) {
  CLI::App cli("", "romp-server");
  cli::SetUp(cli);
  AddNetworkOptions(cli, options);
  AddLimitOptions(cli, options);
  AddLoopOptions(cli, options);
  return cli::Parse(cli, argc, argv);
}

}  // namespace romp
