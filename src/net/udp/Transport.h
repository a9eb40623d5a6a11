#pragma once

#include <memory>
#include <string_view>

#include "engine/Log.h"
#include "net/Endpoint.h"
#include "net/EnetEndpoint.h"
#include "net/udp/UdpEndpoint.h"

namespace romp::net {

// Which UDP transport a program uses (`--transport udp|enet`).
enum class TransportKind { Udp, Enet };
constexpr TransportKind kDefaultTransport = TransportKind::Enet;

bool ParseTransportKind(std::string_view name, TransportKind* out);
std::string_view TransportKindName(TransportKind kind);

// The options both transports share are EnetOptions' fields; the silence limit of the UDP
// transport is ENet's maximum time-out.
UdpOptions UdpOptionsFrom(const EnetOptions& options);

// Null (with the reason logged) when the socket cannot be opened.
std::unique_ptr<Endpoint> CreateEndpoint(TransportKind kind, const EnetOptions& options, Log& log);
std::unique_ptr<Endpoint> CreateEndpoint(TransportKind kind, const EnetOptions& options,
                                         const UdpOptions& udp, Log& log);

}  // namespace romp::net
