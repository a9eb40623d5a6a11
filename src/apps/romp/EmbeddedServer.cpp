#include "EmbeddedServer.h"

namespace romp {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(uint16_t port, Log& log) {
  std::unique_ptr<EmbeddedServer> s(new EmbeddedServer());
  s->log_.SetPrefix("[server] ");
  s->log_.SetEchoLevel(LogLevel::Warning);
  constexpr int kTries = 10;
  for (int i = 0; i < kTries && !s->endpoint_; ++i) {
    net::EnetOptions options;
    options.bindHost = "127.0.0.1";
    options.port = port == 0 ? 0 : static_cast<uint16_t>(port + i);
    options.maxPeers = 64;
    s->endpoint_ = net::EnetEndpoint::Create(options, s->log_);
    if (s->endpoint_) s->port_ = s->endpoint_->Port();
  }
  if (!s->endpoint_) {
    log.Error("cannot start the built-in server: UDP ports " + std::to_string(port) + " to " +
              std::to_string(port + kTries - 1) + " on 127.0.0.1 are taken; pass --port or " +
              "--server HOST:PORT");
    return nullptr;
  }
  s->server_ = std::make_unique<net::Server>(net::ServerSettings{}, *s->endpoint_, s->log_);
  log.Info("built-in server listening on " + s->Address());
  return s;
}

}  // namespace romp
