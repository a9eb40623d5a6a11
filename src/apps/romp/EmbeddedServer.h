#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "net/server/Server.h"
#include "net/udp/Transport.h"

namespace romp {

// The room service inside the game's own process, so one command gives a playable game.
// It listens on 127.0.0.1 over UDP, so bots and other local players can join it too.
class EmbeddedServer {
 public:
  // Tries the port and the next few; null (with the reason logged) when none is free.
  static std::unique_ptr<EmbeddedServer> Start(uint16_t port, net::TransportKind transport,
                                               Log& log);

  // One pass of the server's loop; the game calls it once per frame.
  void Service(double now) { server_->Service(now); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  uint16_t port() const { return port_; }

 private:
  EmbeddedServer() = default;
  Log log_;
  std::unique_ptr<net::Endpoint> endpoint_;
  std::unique_ptr<net::Server> server_;
  uint16_t port_ = 0;
};

}  // namespace romp
