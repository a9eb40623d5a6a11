#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "net/Protocol.h"

namespace romp::net {

using ConnectionId = uint32_t;  // 0 is never a connection

enum class TransportEventType : uint8_t { Connected, Disconnected, Received };

struct TransportEvent {
  TransportEventType type = TransportEventType::Received;
  ConnectionId connection = 0;
  Channel channel = Channel::Reliable;
  std::span<const uint8_t> data;                  // valid during the handler call only
  DisconnectCause cause = DisconnectCause::None;  // for Disconnected
};

// One socket's worth of connections: the server listens on one, a client connects from one
// (and a load driver may run many clients over one). Two channels per connection: reliable
// and ordered, and unreliable (may be lost, duplicated or reordered).
class Endpoint {
 public:
  using Handler = std::function<void(const TransportEvent&)>;

  virtual ~Endpoint() = default;

  // Starts a connection to "host:port" (or a simulated address). A Connected or a
  // Disconnected(ConnectFailed) event follows; 0 when the address cannot be used at all.
  virtual ConnectionId Connect(std::string_view address) = 0;
  // Queues a packet; false when the connection is not (or no longer) established.
  virtual bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) = 0;
  // Closes after what was already sent. No event follows for a connection closed this way.
  virtual void Disconnect(ConnectionId connection) = 0;
  // Hands over what has arrived. A real transport waits up to waitMs for the first event.
  virtual void Poll(const Handler& handler, int waitMs = 0) = 0;
  // Pushes queued packets out now.
  virtual void Flush() = 0;
  // A hint: Send to this connection comes soon (a busy server loads its state ahead).
  virtual void Prefetch(ConnectionId) const {}
  virtual std::string LocalAddress() const = 0;
};

}  // namespace romp::net
