// romp-server: the room service for many players, over UDP (our transport or ENet).

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "MetricsListener.h"
#include "ServerOptions.h"
#include "engine/Log.h"
#include "net/server/BatchHold.h"
#include "net/server/Server.h"
#include "net/udp/Transport.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long RssKilobytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  romp::ServerOptions options;
  const romp::CommandLine commandLine = romp::ParseServerOptions(argc, argv, options);
  if (!commandLine.run) return commandLine.Finish();
  romp::net::ServerSettings& settings = options.settings;
  romp::net::EnetOptions& enet = options.enet;
  const romp::net::TransportKind transport = options.transport;
  const romp::LogLevel level = options.level;
  const double statusSeconds = options.statusSeconds;
  const int metricsPort = options.metricsPort;
  int tickMs = options.tickMs;
  int batchMs = options.batchMs;
  const int batchMaxMs = options.batchMaxMs;
  settings.limits.maxConnections = static_cast<uint32_t>(enet.maxPeers);
  // Over our transport the cost is mostly one datagram per peer and batch, so a peer's
  // messages may wait for company, each peer on its own clock; short passes keep that wait
  // close to what was asked. By default the wait follows the load: none while the loop has
  // time to spare, up to batchMaxMs when it is busy. ENet sweeps every peer on each service
  // call, so its passes are longer and send whatever they gathered.
  bool overEnet = transport == romp::net::TransportKind::Enet;
  if (tickMs < 0) tickMs = overEnet ? 5 : 2;
  // Without spaced passes the loop waits inside its passes, which would read as busy.
  bool adaptiveHold = batchMs < 0 && !overEnet && tickMs > 0;
  if (batchMs < 0) batchMs = 0;
  romp::net::BatchHold hold(batchMs / 1000.0, (adaptiveHold ? batchMaxMs : batchMs) / 1000.0);
  settings.batchHoldSeconds = hold.Seconds();
  romp::net::UdpOptions udpOptions = romp::net::UdpOptionsFrom(enet);
  // An acknowledgement rides the next batch to its peer; give it time to find one.
  udpOptions.ackDelayMs = std::max<uint32_t>(
      udpOptions.ackDelayMs, static_cast<uint32_t>(3 * hold.MaxSeconds() * 1000 + 0.5));

  romp::Log log;
  log.SetEchoLevel(level);
  log.SetCapacity(2000);  // a long-running server keeps only recent lines in memory
  log.SetPrefix("romp-server ");

  auto endpoint = romp::net::CreateEndpoint(transport, enet, udpOptions, log);
  if (!endpoint) return 1;
  romp::MetricsListener metrics;
  if (metricsPort >= 0) {
    std::string error;
    if (!metrics.Open(enet.bindHost.empty() ? "127.0.0.1" : enet.bindHost,
                      static_cast<uint16_t>(metricsPort), &error)) {
      std::fprintf(stderr, "romp-server: metrics port: %s\n", error.c_str());
      return 1;
    }
  }

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  romp::net::Server server(settings, *endpoint, log);
  std::printf("romp-server listening on %s", endpoint->LocalAddress().c_str());
  if (metricsPort >= 0) std::printf(" metrics on port %u", metrics.Port());
  std::printf("\n");
  std::fflush(stdout);

  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  romp::net::ServerStats last = server.Stats();
  double lastStatus = 0;
  double lastMetricsPoll = 0;
  constexpr double kMetricsPollSeconds = 0.02;
  // How the loop keeps up: passes run, and the longest one since the page was last read.
  uint64_t passes = 0;
  double longestPassSeconds = 0;
  // The loop's busy share over short windows, for the adaptive hold.
  constexpr double kHoldWindowSeconds = 0.25;
  double holdWindowStart = seconds(), holdWindowWork = 0;

  auto page = [&] {
    const auto& s = server.Stats();
    std::string out;
    auto line = [&](const char* name, double v) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s %.0f\n", name, v);
      out += buf;
    };
    line("clients", static_cast<double>(server.ConnectionCount()));
    line("rooms", static_cast<double>(server.RoomCount()));
    line("connections_accepted", static_cast<double>(s.connectionsAccepted));
    line("messages_in", static_cast<double>(s.messagesIn));
    line("messages_out", static_cast<double>(s.messagesOut));
    line("packets_in", static_cast<double>(s.packetsIn));
    line("packets_out", static_cast<double>(s.packetsOut));
    line("bytes_in", static_cast<double>(s.bytesIn));
    line("bytes_out", static_cast<double>(s.bytesOut));
    line("bad_messages", static_cast<double>(s.badMessages));
    line("dropped_packets", static_cast<double>(s.droppedPackets));
    line("rate_dropped", static_cast<double>(s.rateDropped));
    line("refused", static_cast<double>(s.refused));
    line("kicked", static_cast<double>(s.kicked));
    line("events_relayed", static_cast<double>(s.eventsRelayed));
    line("streams_relayed", static_cast<double>(s.streamsRelayed));
    if (auto* udp = dynamic_cast<const romp::net::UdpEndpoint*>(endpoint.get())) {
      auto c = udp->Stats();
      line("udp_datagrams_sent", static_cast<double>(c.datagramsSent));
      line("udp_datagrams_received", static_cast<double>(c.datagramsReceived));
      line("udp_datagrams_without_frames", static_cast<double>(c.datagramsWithoutFrames));
      line("udp_frames_resent", static_cast<double>(c.framesResent));
      line("udp_dropped", static_cast<double>(c.dropped));
    }
    line("cpu_microseconds", CpuSeconds() * 1e6);
    line("rss_kilobytes", static_cast<double>(RssKilobytes()));
    line("loop_passes", static_cast<double>(passes));
    line("batch_hold_microseconds", server.Settings().batchHoldSeconds * 1e6);
    line("loop_longest_pass_microseconds", longestPassSeconds * 1e6);
    longestPassSeconds = 0;
    return out;
  };

  auto tick = std::chrono::milliseconds(tickMs);
  auto passStart = Clock::now();
  while (!stopRequested) {
    // Passes are spaced out: what arrives in between is read, answered and sent in one go.
    if (tickMs > 0) {
      if (!server.HasDueBatches()) std::this_thread::sleep_until(passStart + tick);
      passStart = Clock::now();
    }
    double serviceStart = seconds();
    server.Receive(serviceStart, tickMs > 0 ? 0 : 1);
    server.SendDue(seconds());
    ++passes;
    double serviceEnd = seconds();
    longestPassSeconds = std::max(longestPassSeconds, serviceEnd - serviceStart);
    holdWindowWork += serviceEnd - serviceStart;
    if (adaptiveHold && serviceEnd - holdWindowStart >= kHoldWindowSeconds) {
      hold.Update(holdWindowWork / (serviceEnd - holdWindowStart));
      server.SetBatchHold(hold.Seconds());
      holdWindowStart = serviceEnd;
      holdWindowWork = 0;
    }
    double now = serviceEnd;
    // A scrape can wait a few milliseconds; a look at the listening socket every pass costs
    // a system call per pass.
    if (now - lastMetricsPoll >= kMetricsPollSeconds) {
      metrics.Poll(page);
      lastMetricsPoll = now;
    }
    if (statusSeconds > 0 && now - lastStatus >= statusSeconds) {
      const auto& s = server.Stats();
      double dt = now - lastStatus;
      std::printf(
          "status clients=%zu rooms=%zu in/s=%.0f out/s=%.0f dropped=%llu rate_dropped=%llu "
          "kicked=%llu\n",
          server.ConnectionCount(), server.RoomCount(), (s.messagesIn - last.messagesIn) / dt,
          (s.messagesOut - last.messagesOut) / dt,
          static_cast<unsigned long long>(s.badMessages + s.droppedPackets),
          static_cast<unsigned long long>(s.rateDropped),
          static_cast<unsigned long long>(s.kicked));
      std::fflush(stdout);
      last = s;
      lastStatus = now;
    }
  }
  std::printf("romp-server shutting down\n");
  server.Shutdown();
  // Give the kicks a moment to leave before the socket closes.
  for (int i = 0; i < 20; ++i) {
    endpoint->Poll([](const romp::net::TransportEvent&) {}, 5);
    endpoint->Flush();
  }
  std::fflush(stdout);
  return 0;
}
