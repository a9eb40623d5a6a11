// Each UDP transport on its own: two endpoints on 127.0.0.1, the same contract for both.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "net/udp/Transport.h"

namespace romp::net::test {
namespace {

struct Seen {
  std::vector<ConnectionId> connected;
  std::vector<std::pair<ConnectionId, DisconnectCause>> disconnected;
  std::vector<std::pair<ConnectionId, uint32_t>> received;  // connection, first 4 bytes
  std::vector<Channel> channels;
  std::vector<size_t> sizes;
};

class EndpointPair : public ::testing::TestWithParam<TransportKind> {
 protected:
  void SetUp() override {
    log_.SetEcho(false);
    server_ = Make(4, /*timeoutMs=*/10000);
    client_ = Make(4, 10000);
    ASSERT_TRUE(server_ && client_);
  }

  std::unique_ptr<Endpoint> Make(size_t maxPeers, uint32_t timeoutMs) {
    EnetOptions o;
    o.maxPeers = maxPeers;
    o.receiveBufferBytes = 1 << 20;
    o.sendBufferBytes = 1 << 20;
    o.timeoutMinimumMs = timeoutMs / 2;
    o.timeoutMaximumMs = timeoutMs;
    UdpOptions u = UdpOptionsFrom(o);
    u.connectTimeoutMs = 500;
    return CreateEndpoint(GetParam(), o, u, log_);
  }

  static void Record(Seen& seen, const TransportEvent& ev) {
    switch (ev.type) {
      case TransportEventType::Connected:
        seen.connected.push_back(ev.connection);
        break;
      case TransportEventType::Disconnected:
        seen.disconnected.emplace_back(ev.connection, ev.cause);
        break;
      case TransportEventType::Received: {
        uint32_t tag = 0;
        if (ev.data.size() >= 4) std::memcpy(&tag, ev.data.data(), 4);
        seen.received.emplace_back(ev.connection, tag);
        seen.channels.push_back(ev.channel);
        seen.sizes.push_back(ev.data.size());
        break;
      }
    }
  }

  // Services both ends until the condition holds or ten seconds pass (generous: sanitizer
  // builds running many tests at once can keep the loopback slow for a while). A side that
  // is "silent" is not serviced at all, as if its machine were gone.
  bool PumpUntil(const std::function<bool()>& done, bool serverSilent = false) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!serverSilent) {
        server_->Poll([&](const TransportEvent& ev) { Record(server_seen_, ev); }, 1);
        server_->Flush();
      }
      client_->Poll([&](const TransportEvent& ev) { Record(client_seen_, ev); }, 1);
      client_->Flush();
      if (done()) return true;
    }
    return false;
  }

  ConnectionId ConnectOnce() {
    size_t before = server_seen_.connected.size();
    size_t clientBefore = client_seen_.connected.size();
    ConnectionId c = client_->Connect(server_->LocalAddress());
    EXPECT_NE(c, 0u);
    EXPECT_TRUE(PumpUntil([&] {
      return server_seen_.connected.size() > before && client_seen_.connected.size() > clientBefore;
    }));
    return server_seen_.connected.empty() ? 0 : server_seen_.connected.back();
  }

  static std::vector<uint8_t> Tagged(uint32_t tag, size_t size = 32) {  // size >= 4
    std::vector<uint8_t> data(size, 0x5a);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 7 + tag);
    std::memcpy(data.data(), &tag, 4);
    return data;
  }

  Log log_;
  std::unique_ptr<Endpoint> server_, client_;
  Seen server_seen_, client_seen_;
};

TEST_P(EndpointPair, AClosedConnectionNeverComesBackUnderItsId) {
  ConnectionId first = ConnectOnce();
  ASSERT_NE(first, 0u);
  ConnectionId clientSide = client_seen_.connected.back();
  // The server closes the first connection; the client then comes back on a new one
  // (ENet puts it into the slot the first one left).
  server_->Disconnect(first);
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.disconnected.empty(); }));
  EXPECT_EQ(client_seen_.disconnected.back(),
            std::make_pair(clientSide, DisconnectCause::ServerClosed));
  ConnectionId second = ConnectOnce();
  ASSERT_NE(second, 0u);
  EXPECT_NE(second, first);
  ASSERT_TRUE(client_->Send(client_seen_.connected.back(), Channel::Reliable, Tagged(7)));
  ASSERT_TRUE(PumpUntil([&] { return !server_seen_.received.empty(); }));
  EXPECT_EQ(server_seen_.received.back().first, second);
  EXPECT_EQ(server_seen_.received.back().second, 7u);
  // The closed connection is gone for sending, and no event ever names it again.
  EXPECT_FALSE(server_->Send(first, Channel::Reliable, Tagged(8)));
  EXPECT_TRUE(server_seen_.disconnected.empty()) << "a deliberate close has no event";
  for (const auto& [connection, tag] : server_seen_.received) EXPECT_NE(connection, first);
}

TEST_P(EndpointPair, AReliableBurstArrivesWholeAndInOrder) {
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

TEST_P(EndpointPair, LongPacketsArriveWholeOnTheirChannel) {
  // Room snapshots run to hundreds of kilobytes; a long stream packet must not be cut.
  ConnectionId c = ConnectOnce();
  ASSERT_NE(c, 0u);
  struct Case {
    Channel channel;
    size_t size;
  };
  const Case cases[] = {{Channel::Reliable, 300 * 1024 + 7},
                        {Channel::Unreliable, 5000},
                        {Channel::Reliable, 4},
                        {Channel::Reliable, 1200}};
  uint32_t tag = 100;
  for (const Case& k : cases) ASSERT_TRUE(server_->Send(c, k.channel, Tagged(tag++, k.size)));
  ASSERT_TRUE(PumpUntil([&] { return client_seen_.received.size() >= std::size(cases); }));
  ASSERT_EQ(client_seen_.received.size(), std::size(cases));
  // The two channels are independent: only the reliable ones keep their order.
  std::vector<uint32_t> reliableOrder;
  for (size_t i = 0; i < client_seen_.received.size(); ++i) {
    uint32_t k = client_seen_.received[i].second - 100;
    ASSERT_LT(k, std::size(cases));
    SCOPED_TRACE(k);
    EXPECT_EQ(client_seen_.channels[i], cases[k].channel);
    EXPECT_EQ(client_seen_.sizes[i], cases[k].size);
    if (cases[k].channel == Channel::Reliable) reliableOrder.push_back(k);
  }
  EXPECT_EQ(reliableOrder, (std::vector<uint32_t>{0, 2, 3}));
}

TEST_P(EndpointPair, ACloseComesAfterEverythingSentBeforeIt) {
  ConnectionId c = ConnectOnce();
  ASSERT_NE(c, 0u);
  for (uint32_t i = 0; i < 200; ++i) ASSERT_TRUE(server_->Send(c, Channel::Reliable, Tagged(i)));
  server_->Disconnect(c);  // a kick: its reason is the last thing queued
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.disconnected.empty(); }));
  EXPECT_EQ(client_seen_.received.size(), 200u);
  EXPECT_EQ(client_seen_.disconnected.back().second, DisconnectCause::ServerClosed);
}

TEST_P(EndpointPair, ASilentPeerTimesOut) {
  client_ = Make(4, 600);
  ConnectionId c = ConnectOnce();
  ASSERT_NE(c, 0u);
  ConnectionId clientSide = client_seen_.connected.back();
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.disconnected.empty(); }, true));
  EXPECT_EQ(client_seen_.disconnected.back(), std::make_pair(clientSide, DisconnectCause::Timeout));
}

std::string TransportName(const ::testing::TestParamInfo<TransportKind>& param) {
  return std::string(TransportKindName(param.param));
}

TEST_P(EndpointPair, ConnectingToNobodyFails) {
  client_ = Make(4, 600);
  // A port nobody listens on: the server's, after the server is gone.
  std::string address = server_->LocalAddress();
  server_.reset();
  ConnectionId c = client_->Connect(address);
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(PumpUntil([&] { return !client_seen_.disconnected.empty(); }, true));
  EXPECT_EQ(client_seen_.disconnected.back(), std::make_pair(c, DisconnectCause::ConnectFailed));
  EXPECT_TRUE(client_seen_.connected.empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, EndpointPair,
                         ::testing::Values(TransportKind::Udp, TransportKind::Enet), TransportName);

}  // namespace
}  // namespace romp::net::test
