// Hub bots, the game's own headless players, over real UDP on 127.0.0.1 against a room
// server in this process, on each transport: they open the start menu, press its hub, meet
// in one hub room and see each other.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "game/bots/HubBot.h"
#include "net/server/Server.h"
#include "net/udp/Transport.h"

namespace romp::game::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST(HubBotsOverUdp, TwoBotsMeetInOneHubRoomOnEitherTransport) {
  for (net::TransportKind kind : {net::TransportKind::Udp, net::TransportKind::Enet}) {
    SCOPED_TRACE(std::string(net::TransportKindName(kind)));
    Log log;
    net::EnetOptions options;
    options.bindHost = "127.0.0.1";
    options.port = 0;
    options.maxPeers = 8;
    auto endpoint = net::CreateEndpoint(kind, options, log);
    ASSERT_TRUE(endpoint);
    net::Server server(net::ServerSettings{}, *endpoint, log);

    std::vector<std::unique_ptr<HubBot>> bots;
    for (int i = 0; i < 2; ++i) {
      bots.push_back(HubBot::Create(i, endpoint->LocalAddress(), 7, log, kind));
      ASSERT_TRUE(bots.back());
    }
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    auto met = [&] {
      for (auto& b : bots)
        if (!b->InHubRoom() || b->PlayersInRoom() != 2 || b->OtherCharacters() < 1) return false;
      return true;
    };
    std::vector<std::string> warnings;
    while (!met() && seconds() < 60) {
      server.Service(seconds());
      for (auto& b : bots) {
        b->Frame(1.0 / 60.0, seconds());
        for (std::string& w : b->TakeWarnings()) warnings.push_back(std::move(w));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(met()) << "the bots did not meet within 60 s";
    EXPECT_TRUE(warnings.empty()) << warnings.front() << " (the menu's hub was not pressed)";
    EXPECT_EQ(bots[0]->RoomName(), bots[1]->RoomName());
    EXPECT_FALSE(bots[0]->RoomName().empty());
    bots.clear();
    server.Shutdown();
  }
}

}  // namespace
}  // namespace romp::game::test
