#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "net/Endpoint.h"

namespace romp::net {

struct EnetOptions {
  std::string bindHost = "127.0.0.1";  // empty: any address (a client going off-machine)
  uint16_t port = 0;                   // 0: any free port
  size_t maxPeers = 64;                // connections, both ways (ENet allows up to 4095)
  uint32_t timeoutMinimumMs = 5000;    // a silent peer is dropped after this much at least
  uint32_t timeoutMaximumMs = 10000;
  // Kernel socket buffers; 0 keeps ENet's 256 KB. A server with thousands of peers needs
  // more: a full receive buffer drops datagrams, and every drop costs a resend after a
  // round-trip time-out. The kernel caps the value at net.core.rmem_max / wmem_max.
  size_t receiveBufferBytes = 0;
  size_t sendBufferBytes = 0;
};

// ENet over UDP: channel 0 reliable and ordered, channel 1 unreliable (sequenced).
// The ENet headers stay inside EnetEndpoint.cpp.
class EnetEndpoint final : public Endpoint {
 public:
  // Null (with the reason logged) when the socket cannot be opened.
  static std::unique_ptr<EnetEndpoint> Create(const EnetOptions& options, Log& log);
  ~EnetEndpoint() override;

  ConnectionId Connect(std::string_view address) override;
  bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(ConnectionId connection) override;
  void Poll(const Handler& handler, int waitMs = 0) override;
  void Flush() override;
  std::string LocalAddress() const override;
  uint16_t Port() const;

  struct Impl;

 private:
  explicit EnetEndpoint(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace romp::net
