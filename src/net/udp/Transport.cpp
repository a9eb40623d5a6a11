/*
 * Chooses a transport by name or kind and builds its endpoint. The shorter CreateEndpoint derives
 * the UDP settings from the ENet ones and forwards to the other overload.
 */
#include "net/udp/Transport.h"

namespace romp::net {

// The match is exact and case-sensitive; an unknown name leaves *out unchanged.
bool ParseTransportKind(std::string_view name, TransportKind* out) {
  if (name == "udp")
    *out = TransportKind::Udp;
  else if (name == "enet")
    *out = TransportKind::Enet;
  else
    return false;
  return true;
}

std::string_view TransportKindName(TransportKind kind) {
  return kind == TransportKind::Udp ? "udp" : "enet";
}

UdpOptions UdpOptionsFrom(const EnetOptions& options) {
  // Fields not copied below keep their UdpOptions defaults.
  UdpOptions u;
  u.bindHost = options.bindHost;
  u.port = options.port;
  u.maxPeers = options.maxPeers;
  u.timeoutMs = options.timeoutMaximumMs;
  u.receiveBufferBytes = options.receiveBufferBytes;
  u.sendBufferBytes = options.sendBufferBytes;
  return u;
}

std::unique_ptr<Endpoint> CreateEndpoint(TransportKind kind, const EnetOptions& options, Log& log) {
  return CreateEndpoint(kind, options, UdpOptionsFrom(options), log);
}

std::unique_ptr<Endpoint> CreateEndpoint(TransportKind kind, const EnetOptions& options,
                                         const UdpOptions& udp, Log& log) {
  // Only the chosen transport's options are read; the other set is ignored.
  if (kind == TransportKind::Enet) return EnetEndpoint::Create(options, log);
  return UdpEndpoint::Create(udp, log);
}

}  // namespace romp::net
