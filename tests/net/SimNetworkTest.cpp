/*
 * Checks the simulated network by running two endpoints in one process and moving its clock by
 * hand. Each test alternates Advance with Poll on both sides, since arrivals and time-outs come
 * out as events handed to the poll callbacks. The first three tests share SendThrough and differ
 * in seed, channel and packet count; the last builds its own network with short time-outs and
 * watches connection events instead of data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/SimNetwork.h"

namespace romp::net::test {
namespace {

struct Delivery {
  double at;
  Channel channel;
  std::vector<uint8_t> data;
  // Equality covers the arrival time too, so two runs count as equal only when each packet came at
  // exactly the same moment.
  bool operator==(const Delivery&) const = default;
};

// Sends numbered packets from a to b over a shaped link and returns what b got, when.
std::vector<Delivery> SendThrough(SimSettings settings, int packets, Channel channel) {
  SimNetwork net(settings);
  auto a = net.CreateEndpoint("a");
  auto b = net.CreateEndpoint("b");
  ConnectionId ab = a->Connect("b");
  std::vector<Delivery> got;
  bool up = false;
  auto pump = [&] {
    a->Poll([&](const TransportEvent& ev) {
      if (ev.type == TransportEventType::Connected) up = true;
    });
    b->Poll([&](const TransportEvent& ev) {
      if (ev.type == TransportEventType::Received)
        got.push_back({net.Now(), ev.channel, {ev.data.begin(), ev.data.end()}});
    });
  };
  while (!up) {
    net.Advance(0.001);
    pump();
  }
  for (int i = 0; i < packets; ++i) {
    // One byte holds the number, so it repeats after 256 packets; the callers stay at 200 and 250.
    uint8_t n = static_cast<uint8_t>(i);
    EXPECT_TRUE(a->Send(ab, channel, std::span<const uint8_t>(&n, 1)));
    net.Advance(0.001);
    pump();
  }
  // Another 5 simulated seconds let late packets and repeats of lost ones arrive before the result
  // is taken.
  for (int i = 0; i < 5000; ++i) {
    net.Advance(0.001);
    pump();
  }
  return got;
}

SimSettings Rough(uint64_t seed) {
  SimSettings s;
  s.seed = seed;
  s.link = {0.02, 0.03, 0.2, 0.1};
  return s;
}

TEST(SimNetwork, SameSeedReplaysExactlyAndAnotherSeedDoesNot) {
  auto first = SendThrough(Rough(5), 200, Channel::Unreliable);
  auto again = SendThrough(Rough(5), 200, Channel::Unreliable);
  auto other = SendThrough(Rough(6), 200, Channel::Unreliable);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(SimNetwork, ReliableChannelStaysCompleteAndOrderedUnderLoss) {
  auto got = SendThrough(Rough(11), 200, Channel::Reliable);
  ASSERT_EQ(got.size(), 200u) << "no loss and no duplicates on the reliable channel";
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].data[0], static_cast<uint8_t>(i));
}

TEST(SimNetwork, UnreliableChannelLosesDuplicatesAndReorders) {
  auto got = SendThrough(Rough(11), 250, Channel::Unreliable);
  std::vector<int> seen(250, 0);
  bool reordered = false;
  for (size_t i = 0; i < got.size(); ++i) {
    ++seen[got[i].data[0]];
    // A late copy counts as well: 3, 4, 3 sets the flag, while 3, 3, 4 does not.
    if (i > 0 && got[i].data[0] < got[i - 1].data[0]) reordered = true;
  }
  int lost = 0, duplicated = 0;
  for (int n : seen) {
    lost += n == 0;
    duplicated += n > 1;
  }
  EXPECT_GT(lost, 10);
  EXPECT_LT(lost, 125);
  EXPECT_GT(duplicated, 5);
  EXPECT_TRUE(reordered);
}

TEST(SimNetwork, SeveredEndpointTimesOutOnBothSidesAndUnknownAddressesFail) {
  SimSettings s;
  s.timeoutSeconds = 1.0;
  s.connectTimeoutSeconds = 0.5;
  SimNetwork net(s);
  auto a = net.CreateEndpoint("a");
  auto b = net.CreateEndpoint("b");
  ConnectionId ab = a->Connect("b");
  ConnectionId nowhere = a->Connect("nobody");
  std::vector<std::string> aEvents, bEvents;
  auto record = [](std::vector<std::string>& out) {
    return [&out](const TransportEvent& ev) {
      if (ev.type == TransportEventType::Connected)
        out.push_back("up:" + std::to_string(ev.connection));
      if (ev.type == TransportEventType::Disconnected)
        out.push_back("down:" + std::to_string(ev.connection) + ":" +
                      std::string(DisconnectCauseName(ev.cause)));
    };
  };
  auto step = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.01) {
      net.Advance(0.01);
      a->Poll(record(aEvents));
      b->Poll(record(bEvents));
    }
  };
  // 0.6 s lies past the connect time-out of 0.5 s but short of the 1 s silence limit, so just the
  // unanswered connect fails.
  step(0.6);
  EXPECT_EQ(aEvents,
            (std::vector<std::string>{"up:" + std::to_string(ab),
                                      "down:" + std::to_string(nowhere) + ":ConnectFailed"}));
  ASSERT_EQ(bEvents.size(), 1u);
  net.Sever("a");
  uint8_t byte = 1;
  a->Send(ab, Channel::Reliable, std::span<const uint8_t>(&byte, 1));
  step(0.9);
  EXPECT_EQ(bEvents.size(), 1u) << "the silence is not noticed before the time-out";
  // Together with the 0.9 s above this makes 1.1 s, just past the 1 s limit.
  step(0.2);
  ASSERT_EQ(bEvents.size(), 2u);
  // The test does not hold b's own id for the connection, so just the cause after the last colon
  // is compared.
  EXPECT_EQ(bEvents[1].substr(bEvents[1].rfind(':') + 1), "Timeout");
  EXPECT_EQ(aEvents.back(), "down:" + std::to_string(ab) + ":Timeout");
  EXPECT_FALSE(a->Send(ab, Channel::Reliable, std::span<const uint8_t>(&byte, 1)));
}

}  // namespace
}  // namespace romp::net::test
