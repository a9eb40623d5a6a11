// The ENet transport on its own, two endpoints over UDP on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "net/EnetEndpoint.h"

namespace romp::net::test {
namespace {

struct Seen {
  std::vector<ConnectionId> connected;
  std::vector<ConnectionId> disconnected;
  std::vector<std::pair<ConnectionId, uint32_t>> received;  // connection, first 4 bytes
};

class EnetPair : public ::testing::Test {
 protected:
  void SetUp() override {
    EnetOptions so;
    so.maxPeers = 4;
    so.receiveBufferBytes = 1 << 20;
    so.sendBufferBytes = 1 << 20;
    server_ = EnetEndpoint::Create(so, log_);
    EnetOptions co;
    co.maxPeers = 4;
    client_ = EnetEndpoint::Create(co, log_);
    ASSERT_TRUE(server_ && client_);
  }

  static void Record(Seen& seen, const TransportEvent& ev) {
    switch (ev.type) {
      case TransportEventType::Connected:
        seen.connected.push_back(ev.connection);
        break;
      case TransportEventType::Disconnected:
        seen.disconnected.push_back(ev.connection);
        break;
      case TransportEventType::Received: {
        uint32_t tag = 0;
        if (ev.data.size() >= 4) std::memcpy(&tag, ev.data.data(), 4);
        seen.received.emplace_back(ev.connection, tag);
        break;
      }
    }
  }

  // Services both ends until the condition holds or ten seconds pass (generous: sanitizer
  // builds running many tests at once can keep the loopback slow for a while).
  bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      server_->Poll([&](const TransportEvent& ev) { Record(server_seen_, ev); }, 1);
      client_->Poll([&](const TransportEvent& ev) { Record(client_seen_, ev); }, 1);
      server_->Flush();
      client_->Flush();
      if (done()) return true;
    }
    return false;
  }

  ConnectionId ConnectOnce() {
    size_t before = server_seen_.connected.size();
    ConnectionId c = client_->Connect(server_->LocalAddress());
    EXPECT_NE(c, 0u);
    EXPECT_TRUE(PumpUntil([&] { return server_seen_.connected.size() > before; }));
    return server_seen_.connected.empty() ? 0 : server_seen_.connected.back();
  }

  static std::vector<uint8_t> Tagged(uint32_t tag) {
    std::vector<uint8_t> data(32, 0x5a);
    std::memcpy(data.data(), &tag, 4);
    return data;
  }

  Log log_;
  std::unique_ptr<EnetEndpoint> server_, client_;
  Seen server_seen_, client_seen_;
};

TEST_F(EnetPair, ReusedPeerSlotCarriesTheNewConnectionId) {
  ConnectionId first = ConnectOnce();
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.connected.empty(); }));
  ConnectionId clientSide = client_seen_.connected.back();
  // The server closes the first connection; the client then comes back on a new one,
  // which ENet puts into the slot the first one left.
  server_->Disconnect(first);
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.disconnected.empty(); }));
  EXPECT_EQ(client_seen_.disconnected.back(), clientSide);
  ConnectionId second = ConnectOnce();
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  ASSERT_TRUE(PumpUntil([&] { return client_seen_.connected.size() == 2; }));
  ASSERT_TRUE(client_->Send(client_seen_.connected.back(), Channel::Reliable, Tagged(7)));
  ASSERT_TRUE(PumpUntil([&] { return !server_seen_.received.empty(); }));
  EXPECT_EQ(server_seen_.received.back().first, second);
  EXPECT_EQ(server_seen_.received.back().second, 7u);
  // The closed connection is gone for sending, and no event ever names it again.
  EXPECT_FALSE(server_->Send(first, Channel::Reliable, Tagged(8)));
  for (ConnectionId gone : server_seen_.disconnected) EXPECT_NE(gone, second);
  for (const auto& [connection, tag] : server_seen_.received) EXPECT_NE(connection, first);
}

TEST_F(EnetPair, AReliableBurstArrivesWholeAndInOrder) {
  // Far more than one reliable window at once: everything must still arrive, in order.
  ConnectionId c = ConnectOnce();
  ASSERT_NE(c, 0u);
  constexpr uint32_t kPackets = 3000;
  for (uint32_t i = 0; i < kPackets; ++i)
    ASSERT_TRUE(server_->Send(c, Channel::Reliable, Tagged(i)));
  ASSERT_TRUE(PumpUntil([&] { return client_seen_.received.size() >= kPackets; }));
  ASSERT_EQ(client_seen_.received.size(), kPackets);
  for (uint32_t i = 0; i < kPackets; ++i) EXPECT_EQ(client_seen_.received[i].second, i);
}

}  // namespace
}  // namespace romp::net::test
