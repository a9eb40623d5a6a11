// What only our UDP transport promises: datagrams that are not from a peer's connection
// (noise, strays of an old connection, forged handshakes) change nothing, and a full
// endpoint turns new connections away.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "net/udp/Datagram.h"
#include "net/udp/UdpEndpoint.h"

namespace romp::net::test {
namespace {

// A bare socket that sends whatever bytes a test makes up.
class RawSender {
 public:
  explicit RawSender(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    to_.sin_family = AF_INET;
    to_.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to_.sin_addr);
  }
  ~RawSender() { close(fd_); }
  void Send(std::span<const uint8_t> bytes) {
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
  }

 private:
  int fd_ = -1;
  sockaddr_in to_{};
};

// Holds a port without answering, so no other test's endpoint can take it and answer for it.
class DeafSocket {
 public:
  explicit DeafSocket(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &at.sin_addr);
    bound_ = bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
  }
  ~DeafSocket() { close(fd_); }
  bool Bound() const { return bound_; }

 private:
  int fd_ = -1;
  bool bound_ = false;
};

class UdpEndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetEcho(false);
    UdpOptions o;
    o.maxPeers = 2;
    o.connectTimeoutMs = 500;
    server_ = UdpEndpoint::Create(o, log_);
    client_ = UdpEndpoint::Create(o, log_);
    ASSERT_TRUE(server_ && client_);
  }

  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      server_->Poll([&](const TransportEvent& ev) { server_events_.push_back(ev.type); }, 1);
      server_->Flush();
      client_->Poll([&](const TransportEvent& ev) { client_events_.push_back(ev); }, 1);
      client_->Flush();
      if (done()) return true;
    }
    return false;
  }
  size_t ServerCount(TransportEventType type) const {
    return static_cast<size_t>(std::count(server_events_.begin(), server_events_.end(), type));
  }

  Log log_;
  std::unique_ptr<UdpEndpoint> server_, client_;
  std::vector<TransportEventType> server_events_;
  std::vector<TransportEvent> client_events_;  // data spans are not kept
};

TEST_F(UdpEndpointTest, DatagramsFromNoConnectionChangeNothing) {
  ConnectionId c = client_->Connect(server_->LocalAddress());
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Connected) == 1; }));
  RawSender raw(server_->Port());
  std::array<uint8_t, udp::kMaxDatagramBytes> buf{};
  udp::DatagramWriter w(buf);
  std::vector<std::vector<uint8_t>> junk;
  junk.push_back({0xde, 0xad});
  w.BeginData(0x1234, 0, 0);  // a cookie nobody was given
  std::vector<uint8_t> payload{1, 2, 3, 4};
  w.AddReliable(0, 0, payload);
  junk.emplace_back(w.Bytes().begin(), w.Bytes().end());
  w.Close(0x1234);
  junk.emplace_back(w.Bytes().begin(), w.Bytes().end());
  w.Confirm(99, 0x5678);  // a cookie that was never handed out for this address
  junk.emplace_back(w.Bytes().begin(), w.Bytes().end());
  for (const auto& j : junk) raw.Send(j);
  ASSERT_TRUE(PumpUntil([&] { return server_->Stats().dropped >= 3; }));
  // Still exactly one connection, still working, nothing received from the junk.
  ASSERT_TRUE(client_->Send(c, Channel::Reliable, payload));
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Received) == 1; }));
  EXPECT_EQ(ServerCount(TransportEventType::Connected), 1u);
  EXPECT_EQ(ServerCount(TransportEventType::Disconnected), 0u);
}

TEST_F(UdpEndpointTest, AFullEndpointTurnsANewConnectionAway) {
  // maxPeers is 2: two connections fill the server, the third fails.
  std::vector<ConnectionId> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(client_->Connect(server_->LocalAddress()));
  ASSERT_EQ(ids[2], 0u) << "the client side is full too: no third slot";
  UdpOptions o;
  o.connectTimeoutMs = 500;
  auto third = UdpEndpoint::Create(o, log_);
  ConnectionId late = third->Connect(server_->LocalAddress());
  std::vector<TransportEvent> lateEvents;
  ASSERT_TRUE(PumpUntil([&] {
    third->Poll([&](const TransportEvent& ev) { lateEvents.push_back(ev); }, 0);
    third->Flush();
    return !lateEvents.empty();
  }));
  EXPECT_EQ(ServerCount(TransportEventType::Connected), 2u);
  EXPECT_EQ(lateEvents[0].connection, late);
  EXPECT_EQ(lateEvents[0].type, TransportEventType::Disconnected);
  EXPECT_EQ(lateEvents[0].cause, DisconnectCause::ConnectFailed);
}

TEST_F(UdpEndpointTest, AClosedConnectionsIdReachesNothingOnceANewOneTakesItsPlace) {
  // Ids are slots: the second connection takes the first one's slot on both sides, and
  // sending with the old id must not reach it.
  ConnectionId first = client_->Connect(server_->LocalAddress());
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Connected) == 1; }));
  client_->Disconnect(first);
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Disconnected) == 1; }));
  ConnectionId second = client_->Connect(server_->LocalAddress());
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Connected) == 2; }));
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  std::vector<uint8_t> payload{7, 7, 7};
  EXPECT_FALSE(client_->Send(first, Channel::Reliable, payload));
  ASSERT_TRUE(client_->Send(second, Channel::Reliable, payload));
  ASSERT_TRUE(PumpUntil([&] { return ServerCount(TransportEventType::Received) == 1; }));
}

TEST_F(UdpEndpointTest, AHandshakeNobodyAnsweredAtFirstIsRepeatedUntilItIs) {
  // The server comes up only after the client's first hellos were lost.
  uint16_t port = server_->Port();
  server_.reset();
  auto deaf = std::make_unique<DeafSocket>(port);
  ASSERT_TRUE(deaf->Bound()) << "port " << port << " was taken in between";
  UdpOptions patient;
  patient.connectTimeoutMs = 10000;  // the test's own pauses must not count as a failure
  client_ = UdpEndpoint::Create(patient, log_);
  ConnectionId c = client_->Connect("127.0.0.1:" + std::to_string(port));
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    client_->Poll([&](const TransportEvent& ev) { client_events_.push_back(ev); }, 1);
    client_->Flush();
  }
  ASSERT_TRUE(client_events_.empty())
      << "nothing to answer yet, and no failure before the time-out";
  UdpOptions o;
  o.port = port;
  deaf.reset();
  server_ = UdpEndpoint::Create(o, log_);
  ASSERT_TRUE(server_) << "port " << port << " was taken in between";
  ASSERT_TRUE(PumpUntil([&] { return !client_events_.empty(); }));
  EXPECT_EQ(client_events_[0].type, TransportEventType::Connected);
  EXPECT_EQ(client_events_[0].connection, c);
  EXPECT_EQ(ServerCount(TransportEventType::Connected), 1u);
}

}  // namespace
}  // namespace romp::net::test
