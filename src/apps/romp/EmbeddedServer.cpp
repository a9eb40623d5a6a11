/*
 * Starts a room server inside the calling process, bound to the loopback address. Start makes the
 * endpoint first, reads back the port it got, then builds the server on top of that endpoint.
 */
#include "EmbeddedServer.h"

#include <string>

namespace romp {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(uint16_t port, net::TransportKind transport,
                                                      Log& log) {
  std::unique_ptr<EmbeddedServer> s(new EmbeddedServer());
  s->log_.SetPrefix("[server] ");
  s->log_.SetEchoLevel(LogLevel::Warning);
  constexpr int kTries = 10;
  for (int i = 0; i < kTries && !s->endpoint_; ++i) {
    net::EnetOptions options;
    options.bindHost = "127.0.0.1";
    // Port 7777 gives tries at 7777 up to 7786; port 0 stays 0 on each try.
    options.port = port == 0 ? 0 : static_cast<uint16_t>(port + i);
    options.maxPeers = 64;
    s->endpoint_ = net::CreateEndpoint(transport, options, s->log_);
    if (s->endpoint_) {
      // "127.0.0.1:PORT": the port it got (0 asks for any).
      const std::string local = s->endpoint_->LocalAddress();
      s->port_ = static_cast<uint16_t>(std::stoi(local.substr(local.rfind(':') + 1)));
    }
  }
  if (!s->endpoint_) {
    log.Error("cannot start the built-in server: UDP ports " + std::to_string(port) + " to " +
              std::to_string(port + kTries - 1) + " on 127.0.0.1 are taken; pass --port or " +
              "--server HOST:PORT");
    return nullptr;
  }
  // Declared after endpoint_ and log_, server_ is destroyed before the two objects it was given.
  s->server_ = std::make_unique<net::Server>(net::ServerSettings{}, *s->endpoint_, s->log_);
  log.Info("built-in server listening on " + s->Address());
  return s;
}

}  // namespace romp
