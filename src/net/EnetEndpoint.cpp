#include "net/EnetEndpoint.h"

#include <enet/enet.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "net/udp/UdpSocket.h"

namespace romp::net {

namespace {
// Disconnect data that marks a deliberate close, so the other side can tell it from a
// time-out (this ENet version reports both as a disconnect).
constexpr enet_uint32 kClosedOnPurpose = 1;
constexpr int kMaxEventsPerPoll = 20000;

// For a peer that is up: the throttle settings travel to the other side as a command.
void ConfigurePeer(ENetPeer* peer, const EnetOptions& options) {
  enet_peer_timeout(peer, 0, options.timeoutMinimumMs, options.timeoutMaximumMs);
  // ENet's throttle shrinks a peer's reliable window when its round trip grows. Our
  // traffic is small batches, one per peer and pass, so a queue behind a shrunken window
  // only adds latency, and ENet walks that whole queue on every sweep: under load the
  // server spent a quarter of its time there. The window stays at its full size.
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                               ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}
}  // namespace

struct EnetEndpoint::Impl {
  Log& log;
  ENetHost* host = nullptr;
  EnetOptions options;
  ConnectionId nextId = 0;
  std::unordered_map<ConnectionId, ENetPeer*> peers;
  std::unordered_map<ENetPeer*, ConnectionId> connecting;  // outgoing, not yet up

  explicit Impl(Log& l) : log(l) {}

  // The other way round, a peer's id rides in its user data (0: not one of ours), so a
  // received packet costs no lookup.
  static ConnectionId IdOf(const ENetPeer* peer) {
    return static_cast<ConnectionId>(reinterpret_cast<uintptr_t>(peer->data));
  }
  void Remember(ENetPeer* peer, ConnectionId id) {
    peers[id] = peer;
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  }
  void Forget(ENetPeer* peer) {
    ConnectionId id = IdOf(peer);
    if (id == 0) return;
    peers.erase(id);
    peer->data = nullptr;
  }
};

std::unique_ptr<EnetEndpoint> EnetEndpoint::Create(const EnetOptions& options, Log& log) {
  // enet_initialize only sets up the time base on this platform; pairing it with every
  // endpoint keeps the endpoints independent.
  if (enet_initialize() != 0) {
    log.Error("net: ENet failed to initialise");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(log);
  impl->options = options;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = options.port;
  if (!options.bindHost.empty() && enet_address_set_host(&address, options.bindHost.c_str()) != 0) {
    log.Error("net: cannot resolve bind address " + options.bindHost);
    enet_deinitialize();
    return nullptr;
  }
  impl->host = enet_host_create(&address, options.maxPeers, 2, 0, 0);
  if (!impl->host) {
    log.Error("net: cannot open UDP " + options.bindHost + ":" + std::to_string(options.port));
    enet_deinitialize();
    return nullptr;
  }
  udp::SetSocketBuffer(impl->host->socket, SO_RCVBUF, options.receiveBufferBytes, "receive", log);
  udp::SetSocketBuffer(impl->host->socket, SO_SNDBUF, options.sendBufferBytes, "send", log);
  return std::unique_ptr<EnetEndpoint>(new EnetEndpoint(std::move(impl)));
}

EnetEndpoint::EnetEndpoint(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

EnetEndpoint::~EnetEndpoint() {
  for (auto& [id, peer] : impl_->peers) enet_peer_disconnect_now(peer, kClosedOnPurpose);
  enet_host_flush(impl_->host);
  enet_host_destroy(impl_->host);
  enet_deinitialize();
}

uint16_t EnetEndpoint::Port() const {
  ENetAddress a{};
  // The bound port is known only from the socket when 0 was asked for.
  if (enet_socket_get_address(impl_->host->socket, &a) == 0) return a.port;
  return impl_->host->address.port;
}

std::string EnetEndpoint::LocalAddress() const {
  return (impl_->options.bindHost.empty() ? std::string("0.0.0.0") : impl_->options.bindHost) +
         ":" + std::to_string(Port());
}

ConnectionId EnetEndpoint::Connect(std::string_view address) {
  size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    impl_->log.Error("net: address '" + std::string(address) + "' is not host:port");
    return 0;
  }
  std::string hostName(address.substr(0, colon));
  int port = std::atoi(std::string(address.substr(colon + 1)).c_str());
  if (port <= 0 || port > 65535) {
    impl_->log.Error("net: bad port in '" + std::string(address) + "'");
    return 0;
  }
  ENetAddress a{};
  if (enet_address_set_host(&a, hostName.c_str()) != 0) {
    impl_->log.Error("net: cannot resolve " + hostName);
    return 0;
  }
  a.port = static_cast<enet_uint16>(port);
  ENetPeer* peer = enet_host_connect(impl_->host, &a, 2, 0);
  if (!peer) {
    impl_->log.Error("net: no free connection slot");
    return 0;
  }
  enet_peer_timeout(peer, 0, impl_->options.timeoutMinimumMs, impl_->options.timeoutMaximumMs);
  ConnectionId id = ++impl_->nextId;
  impl_->Remember(peer, id);
  impl_->connecting[peer] = id;
  return id;
}

bool EnetEndpoint::Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) {
  auto it = impl_->peers.find(connection);
  if (it == impl_->peers.end() || it->second->state != ENET_PEER_STATE_CONNECTED) return false;
  enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE
                                                   : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
  if (!packet) return false;
  if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void EnetEndpoint::Disconnect(ConnectionId connection) {
  auto it = impl_->peers.find(connection);
  if (it == impl_->peers.end()) return;
  ENetPeer* peer = it->second;
  impl_->connecting.erase(peer);
  impl_->Forget(peer);
  // Later: what is queued (a kick with its cause) still goes out first.
  enet_peer_disconnect_later(peer, kClosedOnPurpose);
}

void EnetEndpoint::Poll(const Handler& handler, int waitMs) {
  ENetEvent ev;
  int r = enet_host_service(impl_->host, &ev, static_cast<enet_uint32>(waitMs < 0 ? 0 : waitMs));
  int handled = 0;
  while (r > 0) {
    TransportEvent out;
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        auto pending = impl_->connecting.find(ev.peer);
        if (pending != impl_->connecting.end()) {
          out.connection = pending->second;
          impl_->connecting.erase(pending);
        } else {
          out.connection = ++impl_->nextId;
          impl_->Remember(ev.peer, out.connection);
        }
        ConfigurePeer(ev.peer, impl_->options);
        out.type = TransportEventType::Connected;
        handler(out);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        if (ConnectionId id = Impl::IdOf(ev.peer)) {
          out.type = TransportEventType::Received;
          out.connection = id;
          out.channel = ev.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
          out.data = std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength);
          handler(out);
        }
        enet_packet_destroy(ev.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        if (ConnectionId id = Impl::IdOf(ev.peer)) {
          bool neverUp = impl_->connecting.erase(ev.peer) > 0;
          out.type = TransportEventType::Disconnected;
          out.connection = id;
          out.cause = neverUp                       ? DisconnectCause::ConnectFailed
                      : ev.data == kClosedOnPurpose ? DisconnectCause::ServerClosed
                                                    : DisconnectCause::Timeout;
          impl_->Forget(ev.peer);
          handler(out);
        }
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    if (++handled >= kMaxEventsPerPoll) break;
    // Drain what is already decoded before going back to the socket.
    r = enet_host_check_events(impl_->host, &ev);
    if (r == 0) r = enet_host_service(impl_->host, &ev, 0);
  }
}

void EnetEndpoint::Flush() { enet_host_flush(impl_->host); }

}  // namespace romp::net
