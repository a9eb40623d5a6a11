/*
 * Simulates a packet transport in memory: sending puts an item with a due time into the receiver's
 * inbox, and the receiver's Poll hands out the items whose time has come. Connecting is a
 * handshake, in which Connect queues a request, the target's Poll answers with an Accept, and the
 * caller's Poll then marks the connection established. The endpoints share the network object's
 * clock, counters and address table. SetNow moves that clock but delivers nothing by itself; a
 * Poll has to follow.
 */
#include "net/SimEndpoint.h"

#include <algorithm>
#include <cassert>

namespace romp::net {

SimEndpoint::SimEndpoint(SimNetwork& network, std::string address)
    : network_(network), address_(std::move(address)), link_(network.settings_.link) {}

// No Close is sent, so peers learn of the loss through a Timeout. Once the address is erased, Find
// returns null for it and later sends to it count as lost.
SimEndpoint::~SimEndpoint() {
  SeverAll();
  network_.endpoints_.erase(address_);
}

// Seconds until arrival, or -1 for a lost unreliable packet. With latency 0.05, no jitter and
// retransmitSeconds 0.2, a reliable packet that loses two tries takes 0.45. Each lost try adds to
// lost_, even though the packet arrives.
double SimEndpoint::Delay(bool reliable) {
  SimNetwork& n = network_;
  double delay = link_.latency + (link_.jitter > 0 ? link_.jitter * n.Uniform() : 0.0);
  if (reliable) {
    // A lost try costs a resend; the packet still arrives.
    for (int tries = 0; tries < 16 && link_.loss > 0 && n.Uniform() < link_.loss; ++tries) {
      delay += n.settings_.retransmitSeconds;
      ++n.lost_;
    }
    return delay;
  }
  if (link_.loss > 0 && n.Uniform() < link_.loss) {
    ++n.lost_;
    return -1;
  }
  return delay;
}

ConnectionId SimEndpoint::Connect(std::string_view address) {
  if (address.empty()) return 0;
  ConnectionId id = ++nextId_;
  Connection& c = connections_[id];
  c.peerAddress = std::string(address);
  SimEndpoint* target = network_.Find(address);
  double now = network_.Now();
  // An unreachable target still yields an id; the failure comes later through Poll, after
  // connectTimeoutSeconds.
  if (!target || target == this || severed_ || target->severed_) {
    Item fail;
    fail.kind = Kind::ConnectFailed;
    fail.connection = id;
    Schedule(now + network_.settings_.connectTimeoutSeconds, std::move(fail));
    return id;
  }
  Item item;
  item.kind = Kind::Connect;
  // Each side numbers its connections itself, so the request carries our id for the Accept to
  // name.
  item.peerConnection = id;
  item.fromAddress = address_;
  ++network_.sent_;
  target->Schedule(now + Delay(true), std::move(item));
  return id;
}

// Shares lastReliableAt with reliable data, so a Close cannot become due before data sent earlier:
// if that data is due at 1.30 and the Close draws 1.10, the Close moves to 1.30.
void SimEndpoint::SendControl(Connection& c, Item item) {
  SimEndpoint* peer = network_.Find(c.peerAddress);
  if (!peer || severed_ || peer->severed_) return;
  double at = std::max(network_.Now() + Delay(true), c.lastReliableAt);
  c.lastReliableAt = at;
  ++network_.sent_;
  peer->Schedule(at, std::move(item));
}

// False means the connection is unknown or not yet established. True does not promise arrival,
// since a packet lost on the way also returns true.
bool SimEndpoint::Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) {
  auto it = connections_.find(connection);
  if (it == connections_.end() || !it->second.established) return false;
  Connection& c = it->second;
  ++network_.sent_;
  SimEndpoint* peer = network_.Find(c.peerAddress);
  if (!peer || severed_ || peer->severed_) {
    ++network_.lost_;
    return true;  // lost on the way, as on a real network
  }
  Item item;
  item.kind = Kind::Data;
  item.connection = c.peerConnection;
  item.channel = channel;
  item.data.assign(data.begin(), data.end());
  double now = network_.Now();
  if (channel == Channel::Reliable) {
    double at = std::max(now + Delay(true), c.lastReliableAt);
    c.lastReliableAt = at;
    peer->Schedule(at, std::move(item));
    return true;
  }
  double delay = Delay(false);
  if (delay < 0) return true;
  // A duplicate is drawn only if the first copy survived. It gets its own delay, so it may arrive
  // first or be lost itself.
  if (link_.duplicate > 0 && network_.Uniform() < link_.duplicate) {
    ++network_.duplicated_;
    double again = Delay(false);
    // Passed without a move, because the item is still needed for the first copy below.
    if (again >= 0) peer->Schedule(now + again, item);
  }
  peer->Schedule(now + delay, std::move(item));
  return true;
}

// The caller gets no event for its own disconnect. If the handshake is still open, nothing is sent
// now; a later Accept finds no entry and Poll answers it with a Close.
void SimEndpoint::Disconnect(ConnectionId connection) {
  auto it = connections_.find(connection);
  if (it == connections_.end()) return;
  if (it->second.established) {
    Item close;
    close.kind = Kind::Close;
    close.connection = it->second.peerConnection;
    SendControl(it->second, std::move(close));
  }
  connections_.erase(it);
}

// The wait is ignored because simulated time does not pass while waiting.
void SimEndpoint::Poll(const Handler& handler, int /*waitMs*/) {
  double now = network_.Now();
  while (!inbox_.empty() && inbox_.begin()->first.first <= now) {
    // Taken out of the inbox before the handler runs, since a handler that calls Connect may add
    // to this same inbox. For that reason begin() is also read afresh each round.
    Item item = std::move(inbox_.begin()->second);
    inbox_.erase(inbox_.begin());
    // A severed endpoint hears nothing but its own time-outs.
    if (severed_ && item.kind != Kind::Timeout && item.kind != Kind::ConnectFailed) continue;
    TransportEvent ev;
    switch (item.kind) {
      case Kind::Connect: {
        ConnectionId id = ++nextId_;
        Connection& c = connections_[id];
        c.peerAddress = item.fromAddress;
        c.peerConnection = item.peerConnection;
        c.established = true;
        Item accept;
        accept.kind = Kind::Accept;
        accept.connection = item.peerConnection;
        accept.peerConnection = id;
        accept.fromAddress = address_;
        // Sent before the handler hears of the connection, so reliable data sent from the handler
        // is never due ahead of the Accept.
        SendControl(c, std::move(accept));
        ev.type = TransportEventType::Connected;
        ev.connection = id;
        handler(ev);
        break;
      }
      case Kind::Accept: {
        auto it = connections_.find(item.connection);
        if (it == connections_.end()) {
          // We gave up before the answer came: tell the other side.
          Connection gone;
          // A temporary entry, just enough for SendControl to find the other side; it is not
          // stored in connections_.
          gone.peerAddress = item.fromAddress;
          gone.peerConnection = item.peerConnection;
          Item close;
          close.kind = Kind::Close;
          close.connection = item.peerConnection;
          SendControl(gone, std::move(close));
          break;
        }
        // Until now the peer's id was unknown, and Send needs it to address its items.
        it->second.peerConnection = item.peerConnection;
        it->second.established = true;
        ev.type = TransportEventType::Connected;
        ev.connection = item.connection;
        handler(ev);
        break;
      }
      case Kind::Data: {
        // Data that was under way when this side disconnected is dropped here.
        if (!connections_.count(item.connection)) break;
        ev.type = TransportEventType::Received;
        ev.connection = item.connection;
        ev.channel = item.channel;
        ev.data = item.data;
        handler(ev);
        break;
      }
      case Kind::Close:
      case Kind::Timeout:
      case Kind::ConnectFailed: {
        // Whichever ending comes first removes the entry, so a Close followed by a Timeout reports
        // Disconnected once.
        if (!connections_.erase(item.connection)) break;
        ev.type = TransportEventType::Disconnected;
        ev.connection = item.connection;
        ev.cause = item.kind == Kind::Close     ? DisconnectCause::ServerClosed
                   : item.kind == Kind::Timeout ? DisconnectCause::Timeout
                                                : DisconnectCause::ConnectFailed;
        handler(ev);
        break;
      }
    }
  }
}

// The entries stay in connections_ until Poll handles their time-outs. With the clock at 10 and
// timeoutSeconds at 5, both sides' items are due at 15.
void SimEndpoint::SeverAll() {
  // Both sides notice the silence only after the time-out, as with a pulled cable.
  double at = network_.Now() + network_.settings_.timeoutSeconds;
  for (auto& [id, c] : connections_) {
    Item mine;
    mine.kind = c.established ? Kind::Timeout : Kind::ConnectFailed;
    mine.connection = id;
    Schedule(at, std::move(mine));
    // Without an Accept we have no peer id to address a time-out to.
    if (!c.established) continue;
    if (SimEndpoint* peer = network_.Find(c.peerAddress)) {
      Item theirs;
      theirs.kind = Kind::Timeout;
      theirs.connection = c.peerConnection;
      peer->Schedule(at, std::move(theirs));
    }
  }
}

// ---- SimNetwork ----

SimNetwork::SimNetwork(SimSettings settings) : settings_(settings), rng_(settings.seed) {}

// Each endpoint's destructor uses the network's clock and table, so the network has to outlive
// them all.
SimNetwork::~SimNetwork() {
  assert(endpoints_.empty() && "destroy every SimEndpoint before its SimNetwork");
}

std::unique_ptr<Endpoint> SimNetwork::CreateEndpoint(std::string address) {
  if (address.empty()) address = "sim-" + std::to_string(++nextAutoAddress_);
  assert(!endpoints_.count(address) && "each simulated endpoint needs its own address");
  auto endpoint = std::make_unique<SimEndpoint>(*this, address);
  // The table holds a plain pointer; the caller owns the endpoint, whose destructor removes this
  // entry.
  endpoints_[address] = endpoint.get();
  return endpoint;
}

void SimNetwork::SetNow(double now) {
  assert(now >= now_ && "the simulated clock only runs forward");
  now_ = now;
}

// Connections keep an address and look it up on each send, so a destroyed peer gives null instead
// of a dangling pointer.
SimEndpoint* SimNetwork::Find(std::string_view address) const {
  auto it = endpoints_.find(address);
  return it == endpoints_.end() ? nullptr : it->second;
}

// Affects what this endpoint sends from now on, since Delay reads the sender's link; the other
// direction follows the peer's own settings. An unknown address is ignored.
void SimNetwork::SetLink(std::string_view address, SimLinkSettings link) {
  if (SimEndpoint* e = Find(address)) e->link_ = link;
}

// Packets this endpoint had already sent stay in their receivers' inboxes and still arrive.
void SimNetwork::Sever(std::string_view address) {
  SimEndpoint* e = Find(address);
  if (!e || e->severed_) return;
  e->SeverAll();
  // Whatever was on its way to it is gone; only the time-outs stay.
  for (auto it = e->inbox_.begin(); it != e->inbox_.end();) {
    if (it->second.kind == SimEndpoint::Kind::Timeout ||
        it->second.kind == SimEndpoint::Kind::ConnectFailed) {
      ++it;
    } else {
      it = e->inbox_.erase(it);
    }
  }
  e->severed_ = true;
}

// Time-outs already scheduled are kept, so the old connections still end; healing lets new traffic
// through but restores nothing.
void SimNetwork::Heal(std::string_view address) {
  if (SimEndpoint* e = Find(address)) e->severed_ = false;
}

}  // namespace romp::net
