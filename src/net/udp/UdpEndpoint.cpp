#include "net/udp/UdpEndpoint.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <utility>
#include <vector>

#include "net/Prefetch.h"
#include "net/udp/Datagram.h"
#include "net/udp/PeerIndex.h"
#include "net/udp/ReliableStream.h"
#include "net/udp/SlotTable.h"
#include "net/udp/UdpSocket.h"

namespace romp::net {

namespace {

using udp::Datagram;
using udp::DatagramKind;
using udp::DatagramWriter;

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kHandshakeResendNs = 200 * kMs;
constexpr int kMaxDatagramsPerPoll = 20000;
// Timers (resends, delayed acknowledgements, keep-alives) are checked over all connections at
// most this often; what is sent or received marks its connection at once. The shortest of
// them is a delayed acknowledgement (tens of milliseconds, so it may wait up to this much
// longer; a peer's resend time-out is at least 200 ms), and a server calls Flush every few
// milliseconds: walking thousands of connections each time would cost more than it sends.
constexpr int64_t kSweepNs = 20 * kMs;
// Time-outs are seconds long: checking them every pass would only walk all connections.
constexpr int64_t kTimeoutCheckNs = 20 * kMs;
constexpr int kCloseCopies = 2;  // a lost close only costs the peer a time-out
// Acknowledge at once after this many reliable frames, so a bulk transfer is not held to
// one window per acknowledgement delay.
constexpr uint32_t kAckAtOnceFrames = 64;
// What a received datagram reads of its connection (up to the stream's receiving state), and
// what sending to it reads (up to the stream's sending state); asked for ahead of use.
constexpr size_t kReceiveBytes = 232;
constexpr size_t kSendBytes = 192;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

using udp::MixBits;

using udp::PeerKey;
PeerKey KeyOf(const sockaddr_in& a, uint32_t tag) { return {a.sin_addr.s_addr, a.sin_port, tag}; }

enum class State : uint8_t {
  Hello,       // ours, waiting for the challenge
  Confirming,  // ours, cookie known, waiting for the welcome
  Connected,
  Closing,  // Disconnect was called: drains what was sent, then closes; no more events
};

struct Connection {
  ConnectionId id = 0;
  sockaddr_in address{};
  uint32_t nonce = 0;
  uint32_t cookie = 0;  // 0 until known
  State state = State::Hello;
  bool outgoing = false;
  bool dirty = false;
  bool datagramDue = false;  // send a datagram even with no frames (ack, keep-alive)
  int64_t startedNs = 0;
  int64_t lastReceiveNs = 0;
  int64_t lastSendNs = 0;
  int64_t ackOwedSinceNs = 0;  // 0: nothing to acknowledge
  uint32_t framesUnacknowledged = 0;
  int64_t closingSinceNs = 0;
  udp::ReliableStream reliable;
  std::vector<uint8_t> unreliable;  // queued packets, each as u16 length + bytes
};

}  // namespace

struct UdpEndpoint::Impl {
  Log& log;
  UdpOptions options;
  udp::UdpSocket socket;
  std::mt19937_64 random{std::random_device{}()};
  uint64_t secret = 0;
  // A connection's id is its slot: Send finds it by index.
  udp::SlotTable<Connection> connections;
  udp::PeerIndex<Connection> byCookie;  // cookie known
  udp::PeerIndex<Connection> byNonce;   // ours, handshaking
  std::vector<Connection*> dirty;       // have something to send; never holds an erased one
  std::vector<Connection*> flushing;
  Datagram in;
  UdpEndpoint::Counters counters;
  // Inside Poll a handler may call Flush; connections are then not erased under the
  // datagram being handled.
  bool polling = false;
  int64_t lastSweepNs = 0, lastTimeoutCheckNs = 0;

  explicit Impl(Log& l) : log(l) {}

  int64_t Ns(uint32_t ms) const { return static_cast<int64_t>(ms) * kMs; }

  // The server's cookie for an address and the client's nonce: keyed by a secret, so only
  // someone who got our challenge at that address can confirm. No state until then.
  uint32_t CookieFor(const sockaddr_in& a, uint32_t nonce) const {
    uint64_t x = MixBits(secret ^ (static_cast<uint64_t>(a.sin_addr.s_addr) << 16) ^ a.sin_port);
    x = MixBits(x ^ (static_cast<uint64_t>(nonce) << 32) ^ (secret >> 17));
    auto cookie = static_cast<uint32_t>(x >> 32);
    return cookie == 0 ? 1 : cookie;
  }

  Connection* Find(ConnectionId id) const { return connections.Find(id); }
  bool HasRoom() const { return connections.Size() < options.maxPeers && !connections.Full(); }
  Connection& Add(std::unique_ptr<Connection> c) {
    Connection& ref = *c;
    ref.id = connections.Add(std::move(c));
    return ref;
  }

  void MarkDirty(Connection& c) {
    if (c.dirty) return;
    c.dirty = true;
    dirty.push_back(&c);
  }

  void Erase(Connection& c) {
    if (c.cookie != 0) byCookie.Erase(KeyOf(c.address, c.cookie), &c);
    if (c.outgoing) byNonce.Erase(KeyOf(c.address, c.nonce), &c);
    counters.framesResent += c.reliable.Resends();
    if (c.dirty) std::erase(dirty, &c);
    connections.Erase(c.id);  // c is gone after this
  }

  template <class Write>
  void SendControl(const sockaddr_in& to, Write write) {
    DatagramWriter w(socket.Buffer());
    write(w);
    socket.Queue(to, w.Size());
  }

  void SendClose(Connection& c) {
    if (c.cookie == 0) return;
    for (int i = 0; i < kCloseCopies; ++i)
      SendControl(c.address, [&](DatagramWriter& w) { w.Close(c.cookie); });
  }

  void SendHandshake(Connection& c, int64_t now) {
    if (c.state == State::Hello)
      SendControl(c.address, [&](DatagramWriter& w) { w.Hello(c.nonce); });
    else
      SendControl(c.address, [&](DatagramWriter& w) { w.Confirm(c.nonce, c.cookie); });
    c.lastSendNs = now;
  }

  // --- receiving
  // Every datagram of a received batch touches its own connection, each a cache miss on a
  // busy server: look them all up first (index lines, then the connections up to the stream's
  // receiving state, then their oldest frames in flight), so the misses overlap.
  void PrefetchConnections(size_t n) {
    std::array<PeerKey, udp::UdpSocket::kBatch> keys{};  // tag 0: not a data datagram
    std::array<const Connection*, udp::UdpSocket::kBatch> found{};
    for (size_t i = 0; i < n; ++i)
      if (uint32_t cookie = udp::PeekDataCookie(socket.Received(i))) {
        keys[i] = KeyOf(socket.From(i), cookie);
        byCookie.Prefetch(keys[i]);
      }
    for (size_t i = 0; i < n; ++i)
      if (keys[i].tag != 0 && (found[i] = byCookie.Find(keys[i])))
        PrefetchLines(found[i], kReceiveBytes);
    for (size_t i = 0; i < n; ++i)
      if (found[i]) found[i]->reliable.PrefetchOldest();
  }
  void OnDatagram(std::span<const uint8_t> bytes, const sockaddr_in& from, int64_t now,
                  const Handler& handler);
  void OnHello(const sockaddr_in& from);
  void OnConfirm(const sockaddr_in& from, int64_t now, const Handler& handler);
  void OnChallengeOrWelcome(const sockaddr_in& from, int64_t now, const Handler& handler);
  void OnData(Connection& c, int64_t now, const Handler& handler);
  void OnClose(Connection& c, const Handler& handler);
  void Connected(Connection& c, const Handler& handler) {
    c.state = State::Connected;
    TransportEvent ev;
    ev.type = TransportEventType::Connected;
    ev.connection = c.id;
    handler(ev);
  }
  static void Disconnected(ConnectionId id, DisconnectCause cause, const Handler& handler) {
    TransportEvent ev;
    ev.type = TransportEventType::Disconnected;
    ev.connection = id;
    ev.cause = cause;
    handler(ev);
  }
  void CheckTimeouts(int64_t now, const Handler& handler);

  // --- sending
  void Sweep(int64_t now);
  void FlushConnection(Connection& c, int64_t now);
  bool WriteUnreliable(Connection& c, DatagramWriter& w);
};

void UdpEndpoint::Impl::OnDatagram(std::span<const uint8_t> bytes, const sockaddr_in& from,
                                   int64_t now, const Handler& handler) {
  ++counters.datagramsReceived;
  if (!udp::DecodeDatagram(bytes, in)) {  // not ours, or damaged
    ++counters.dropped;
    return;
  }
  switch (in.kind) {
    case DatagramKind::Hello:
      OnHello(from);
      return;
    case DatagramKind::Confirm:
      OnConfirm(from, now, handler);
      return;
    case DatagramKind::Challenge:
    case DatagramKind::Welcome:
      OnChallengeOrWelcome(from, now, handler);
      return;
    case DatagramKind::Data:
    case DatagramKind::Close: {
      Connection* found = byCookie.Find(KeyOf(from, in.cookie));
      if (!found) {  // a stray of a closed or unknown connection
        ++counters.dropped;
        return;
      }
      Connection& c = *found;
      if (in.kind == DatagramKind::Close) {
        OnClose(c, handler);
        return;
      }
      // Data before the welcome: the welcome was lost, the server is up.
      if (c.state == State::Confirming) {
        byNonce.Erase(KeyOf(c.address, c.nonce), &c);
        Connected(c, handler);
      }
      OnData(c, now, handler);
      return;
    }
  }
}

void UdpEndpoint::Impl::OnHello(const sockaddr_in& from) {
  uint32_t nonce = in.nonce;
  SendControl(from, [&](DatagramWriter& w) { w.Challenge(nonce, CookieFor(from, nonce)); });
}

void UdpEndpoint::Impl::OnConfirm(const sockaddr_in& from, int64_t now, const Handler& handler) {
  uint32_t nonce = in.nonce, cookie = in.cookie;
  if (cookie != CookieFor(from, nonce)) return;  // not a challenge of ours
  if (!byCookie.Find(KeyOf(from, cookie))) {
    if (!HasRoom()) return;  // full: the peer's connect fails
    auto c = std::make_unique<Connection>();
    c->address = from;
    c->nonce = nonce;
    c->cookie = cookie;
    c->startedNs = c->lastReceiveNs = c->lastSendNs = now;
    Connection& ref = Add(std::move(c));
    byCookie.Insert(KeyOf(from, cookie), &ref);
    Connected(ref, handler);
  }
  // Again on a repeated confirm: the first welcome may have been lost.
  SendControl(from, [&](DatagramWriter& w) { w.Welcome(nonce, cookie); });
}

void UdpEndpoint::Impl::OnChallengeOrWelcome(const sockaddr_in& from, int64_t now,
                                             const Handler& handler) {
  Connection* found = byNonce.Find(KeyOf(from, in.nonce));
  if (!found || in.cookie == 0) return;
  Connection& c = *found;
  if (in.kind == DatagramKind::Challenge) {
    if (c.state != State::Hello) return;
    c.cookie = in.cookie;
    c.state = State::Confirming;
    byCookie.Insert(KeyOf(c.address, c.cookie), &c);
    SendHandshake(c, now);
    return;
  }
  if (c.state != State::Confirming || in.cookie != c.cookie) return;
  c.lastReceiveNs = now;
  byNonce.Erase(KeyOf(c.address, c.nonce), &c);
  Connected(c, handler);
}

void UdpEndpoint::Impl::OnData(Connection& c, int64_t now, const Handler& handler) {
  c.lastReceiveNs = now;
  c.reliable.OnAck(in.ackNext, in.ackBits, now);
  if (c.reliable.HasDue(now)) MarkDirty(c);  // a gap the peer reported
  TransportEvent ev;
  ev.type = TransportEventType::Received;
  ev.connection = c.id;
  for (const udp::Frame& f : in.frames) {
    if (c.state != State::Connected) return;  // closed by the handler: deliver no more
    if (!f.Reliable()) {
      ev.channel = Channel::Unreliable;
      ev.data = f.bytes;
      handler(ev);
      continue;
    }
    if (c.ackOwedSinceNs == 0) c.ackOwedSinceNs = now;
    if (++c.framesUnacknowledged >= kAckAtOnceFrames) {
      c.datagramDue = true;
      MarkDirty(c);
    }
    bool ok = c.reliable.OnFrame(f, [&](std::span<const uint8_t> message, bool unreliableOrigin) {
      if (c.state != State::Connected) return;
      ev.channel = unreliableOrigin ? Channel::Unreliable : Channel::Reliable;
      ev.data = message;
      handler(ev);
    });
    if (!ok) {
      log.Warning("net: a UDP peer sent a message over the size limit; closing it");
      ConnectionId id = c.id;
      SendClose(c);
      Erase(c);
      Disconnected(id, DisconnectCause::ServerClosed, handler);
      return;
    }
  }
}

void UdpEndpoint::Impl::OnClose(Connection& c, const Handler& handler) {
  ConnectionId id = c.id;
  State state = c.state;
  Erase(c);
  if (state == State::Connected) Disconnected(id, DisconnectCause::ServerClosed, handler);
  if (state == State::Hello || state == State::Confirming)
    Disconnected(id, DisconnectCause::ConnectFailed, handler);
}

void UdpEndpoint::Impl::CheckTimeouts(int64_t now, const Handler& handler) {
  if (now - lastTimeoutCheckNs < kTimeoutCheckNs) return;
  lastTimeoutCheckNs = now;
  std::vector<std::pair<ConnectionId, DisconnectCause>> ended;
  connections.ForEach([&](const Connection& c) {
    bool handshaking = c.state == State::Hello || c.state == State::Confirming;
    if (handshaking && now - c.startedNs > Ns(options.connectTimeoutMs))
      ended.emplace_back(c.id, DisconnectCause::ConnectFailed);
    else if (c.state == State::Closing && (now - c.closingSinceNs > Ns(options.timeoutMs) ||
                                           now - c.lastReceiveNs > Ns(options.timeoutMs)))
      ended.emplace_back(c.id, DisconnectCause::None);  // gave up draining
    else if (c.state == State::Connected && now - c.lastReceiveNs > Ns(options.timeoutMs))
      ended.emplace_back(c.id, DisconnectCause::Timeout);
  });
  for (auto [id, cause] : ended) {
    if (Connection* c = Find(id)) Erase(*c);
    // A connection closed on purpose ends without an event.
    if (cause != DisconnectCause::None) Disconnected(id, cause, handler);
  }
}

void UdpEndpoint::Impl::Sweep(int64_t now) {
  if (now - lastSweepNs < kSweepNs) return;
  lastSweepNs = now;
  std::vector<ConnectionId> closed;
  connections.ForEach([&](Connection& c) {
    switch (c.state) {
      case State::Hello:
      case State::Confirming:
        if (now - c.lastSendNs >= kHandshakeResendNs) SendHandshake(c, now);
        return;
      case State::Closing:
        if (c.reliable.AllAcknowledged() && c.unreliable.empty()) {
          if (!polling) closed.push_back(c.id);
          return;
        }
        break;
      case State::Connected:
        break;
    }
    if (c.ackOwedSinceNs != 0 && now - c.ackOwedSinceNs >= Ns(options.ackDelayMs))
      c.datagramDue = true;
    if (now - c.lastSendNs >= Ns(options.keepAliveMs)) c.datagramDue = true;
    if (c.datagramDue || c.reliable.HasDue(now)) MarkDirty(c);
  });
  for (ConnectionId id : closed) {
    Connection& c = *Find(id);
    SendClose(c);
    Erase(c);
  }
}

bool UdpEndpoint::Impl::WriteUnreliable(Connection& c, DatagramWriter& w) {
  size_t at = 0;
  while (at < c.unreliable.size()) {
    size_t length = c.unreliable[at] | (static_cast<size_t>(c.unreliable[at + 1]) << 8);
    if (!w.AddUnreliable(std::span<const uint8_t>(c.unreliable).subspan(at + 2, length))) break;
    at += 2 + length;
  }
  c.unreliable.erase(c.unreliable.begin(), c.unreliable.begin() + static_cast<ptrdiff_t>(at));
  return !c.unreliable.empty();
}

void UdpEndpoint::Impl::FlushConnection(Connection& c, int64_t now) {
  if (c.state != State::Connected && c.state != State::Closing) return;
  for (bool more = true; more;) {
    DatagramWriter w(socket.Buffer());
    w.BeginData(c.cookie, c.reliable.AckNext(), c.reliable.AckBits());
    more = c.reliable.WriteFrames(w, now);
    if (!more) more = WriteUnreliable(c, w);
    if (w.Frames() == 0 && !c.datagramDue) return;
    if (w.Frames() == 0) ++counters.datagramsWithoutFrames;
    socket.Queue(c.address, w.Size());
    c.lastSendNs = now;
    c.ackOwedSinceNs = 0;
    c.framesUnacknowledged = 0;
    c.datagramDue = false;
  }
}

std::unique_ptr<UdpEndpoint> UdpEndpoint::Create(const UdpOptions& options, Log& log) {
  auto impl = std::make_unique<Impl>(log);
  impl->options = options;
  std::string error;
  if (!impl->socket.Open(options.bindHost, options.port, &error)) {
    log.Error("net: " + error);
    return nullptr;
  }
  udp::SetSocketBuffer(impl->socket.Fd(), SO_RCVBUF, options.receiveBufferBytes, "receive", log);
  udp::SetSocketBuffer(impl->socket.Fd(), SO_SNDBUF, options.sendBufferBytes, "send", log);
  if (options.maxPeers > udp::SlotTable<Connection>::kMaxSlots)
    log.Warning("net: at most " + std::to_string(udp::SlotTable<Connection>::kMaxSlots) +
                " UDP connections; asked for " + std::to_string(options.maxPeers));
  impl->secret = impl->random();
  return std::unique_ptr<UdpEndpoint>(new UdpEndpoint(std::move(impl)));
}

UdpEndpoint::UdpEndpoint(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

UdpEndpoint::~UdpEndpoint() {
  impl_->connections.ForEach([&](Connection& c) { impl_->SendClose(c); });
  impl_->socket.Send();
}

uint16_t UdpEndpoint::Port() const { return impl_->socket.Port(); }

UdpEndpoint::Counters UdpEndpoint::Stats() const {
  Counters c = impl_->counters;
  c.datagramsSent = impl_->socket.DatagramsSent();
  impl_->connections.ForEach(
      [&](const Connection& connection) { c.framesResent += connection.reliable.Resends(); });
  return c;
}

std::string UdpEndpoint::LocalAddress() const {
  return (impl_->options.bindHost.empty() ? std::string("0.0.0.0") : impl_->options.bindHost) +
         ":" + std::to_string(Port());
}

ConnectionId UdpEndpoint::Connect(std::string_view address) {
  sockaddr_in to{};
  std::string error;
  if (!udp::ResolveAddress(address, to, &error)) {
    impl_->log.Error("net: " + error);
    return 0;
  }
  if (!impl_->HasRoom()) {
    impl_->log.Error("net: no free connection slot");
    return 0;
  }
  auto c = std::make_unique<Connection>();
  c->address = to;
  c->outgoing = true;
  do {
    c->nonce = static_cast<uint32_t>(impl_->random());
  } while (c->nonce == 0 || impl_->byNonce.Find(KeyOf(to, c->nonce)));
  c->startedNs = c->lastReceiveNs = NowNs();
  Connection& ref = impl_->Add(std::move(c));
  impl_->byNonce.Insert(KeyOf(to, ref.nonce), &ref);
  impl_->SendHandshake(ref, ref.startedNs);
  impl_->socket.Send();
  return ref.id;
}

bool UdpEndpoint::Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) {
  Connection* c = impl_->Find(connection);
  if (!c || c->state != State::Connected || data.empty()) return false;
  if (channel == Channel::Reliable || data.size() > udp::kMaxUnreliableBytes) {
    // Too long for one datagram: fragments on the reliable stream, still reported as
    // unreliable (which promises less).
    c->reliable.Queue(data, channel == Channel::Unreliable);
  } else {
    c->unreliable.push_back(static_cast<uint8_t>(data.size()));
    c->unreliable.push_back(static_cast<uint8_t>(data.size() >> 8));
    c->unreliable.insert(c->unreliable.end(), data.begin(), data.end());
  }
  impl_->MarkDirty(*c);
  return true;
}

void UdpEndpoint::Prefetch(ConnectionId connection) const {
  if (const Connection* c = impl_->Find(connection)) PrefetchLines(c, kSendBytes);
}

void UdpEndpoint::Disconnect(ConnectionId connection) {
  Connection* c = impl_->Find(connection);
  if (!c || c->state == State::Closing) return;
  bool up = c->state == State::Connected;
  c->state = State::Closing;
  c->closingSinceNs = NowNs();
  // A handshake in progress has nothing to drain; the sweep closes it.
  if (!up) {
    c->reliable = udp::ReliableStream();
    c->unreliable.clear();
  }
  impl_->MarkDirty(*c);
}

void UdpEndpoint::Poll(const Handler& handler, int waitMs) {
  Impl& m = *impl_;
  int handled = 0;
  bool waited = waitMs <= 0;
  m.polling = true;
  while (handled < kMaxDatagramsPerPoll) {
    size_t n = m.socket.Receive();
    if (n == 0) {
      if (waited) break;
      waited = true;
      if (!m.socket.Wait(waitMs)) break;
      continue;
    }
    waited = true;
    int64_t now = NowNs();
    m.PrefetchConnections(n);
    for (size_t i = 0; i < n; ++i)
      m.OnDatagram(m.socket.Received(i), m.socket.From(i), now, handler);
    handled += static_cast<int>(n);
  }
  m.polling = false;
  m.CheckTimeouts(NowNs(), handler);
  m.socket.Send();  // handshake answers
}

void UdpEndpoint::Flush() {
  Impl& m = *impl_;
  int64_t now = NowNs();
  m.Sweep(now);
  // Nothing is erased while flushing, so the pointers stay good.
  m.flushing.swap(m.dirty);
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < std::min(kAhead, m.flushing.size()); ++i)
    PrefetchLines(m.flushing[i], kSendBytes);
  for (size_t i = 0; i < m.flushing.size(); ++i) {
    if (i + kAhead < m.flushing.size()) PrefetchLines(m.flushing[i + kAhead], kSendBytes);
    Connection* c = m.flushing[i];
    c->dirty = false;
    m.FlushConnection(*c, now);
  }
  m.flushing.clear();
  m.socket.Send();
}

}  // namespace romp::net
