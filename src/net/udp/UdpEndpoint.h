#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "net/Endpoint.h"

namespace romp::net {

struct UdpOptions {
  std::string bindHost = "127.0.0.1";  // empty: any address
  uint16_t port = 0;                   // 0: any free port
  size_t maxPeers = 64;                // connections, both ways
  uint32_t timeoutMs = 10000;          // a peer silent this long is dropped (Timeout)
  uint32_t connectTimeoutMs = 5000;    // no answer to the handshake: ConnectFailed
  uint32_t keepAliveMs = 1000;         // an idle connection sends this often
  // An acknowledgement with no data to ride on waits this long for some. A peer that sends
  // at a steady rate can wait about one period, so its acknowledgements ride its data.
  uint32_t ackDelayMs = 20;
  size_t receiveBufferBytes = 0;  // kernel socket buffers; 0 keeps the system's default
  size_t sendBufferBytes = 0;
};

// Our own reliable UDP: a cookie handshake, a reliable ordered and an unreliable channel per
// connection, acknowledgements that ride in the data datagram of each peer and pass, and
// batched socket calls. One datagram per peer and Flush carries everything due to it.
// The wire format is in udp/Datagram.h.
class UdpEndpoint final : public Endpoint {
 public:
  // Null (with the reason logged) when the socket cannot be opened.
  static std::unique_ptr<UdpEndpoint> Create(const UdpOptions& options, Log& log);
  ~UdpEndpoint() override;

  ConnectionId Connect(std::string_view address) override;
  bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(ConnectionId connection) override;
  void Poll(const Handler& handler, int waitMs = 0) override;
  void Flush() override;
  void Prefetch(ConnectionId connection) const override;
  std::string LocalAddress() const override;
  uint16_t Port() const;

  struct Counters {
    uint64_t datagramsSent = 0;
    uint64_t datagramsReceived = 0;
    uint64_t datagramsWithoutFrames = 0;  // sent: acknowledgements and keep-alives alone
    uint64_t framesResent = 0;
    uint64_t dropped = 0;  // received and not ours: malformed, stray, forged
  };
  Counters Stats() const;

  struct Impl;

 private:
  explicit UdpEndpoint(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace romp::net
