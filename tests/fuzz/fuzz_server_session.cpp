// A whole server fed hostile packets after a valid hello: the input is cut into packets at
// 0xFF bytes and each is delivered as it is. The server must neither crash nor leak.
#include <memory>

#include "FuzzCommon.h"
#include "engine/Log.h"
#include "net/PacketBuilder.h"
#include "net/SimNetwork.h"
#include "net/server/Server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace romp::net;
  romp::Log log;
  log.SetEcho(false);
  log.SetCapacity(100);
  SimNetwork net;
  auto serverEndpoint = net.CreateEndpoint("server");
  ServerSettings settings;
  settings.seed = 1;
  Server server(settings, *serverEndpoint, log);
  auto other = net.CreateEndpoint("other");
  auto raw = net.CreateEndpoint("raw");
  WireLimits limits;
  ConnectionId c1 = other->Connect("server");
  ConnectionId c2 = raw->Connect("server");
  double now = 0;
  auto step = [&] {
    now += 0.02;
    net.SetNow(now);
    server.Service(now);
    other->Poll([](const TransportEvent&) {});
    raw->Poll([](const TransportEvent&) {});
  };
  for (int i = 0; i < 5; ++i) step();
  // A well-behaved member in a room, so the hostile one has someone to bother.
  PacketBuilder hello;
  hello.Add(HelloMsg{kProtocolVersion, "1", "member", "m"}, limits);
  hello.Add(CreateRoomMsg{"Game-1", RoomOptions{}}, limits);
  other->Send(c1, Channel::Reliable, hello.Data());
  PacketBuilder hello2;
  hello2.Add(HelloMsg{kProtocolVersion, "1", "fuzz", "f"}, limits);
  hello2.Add(JoinRoomMsg{"Game-1", true, RoomOptions{}, 0}, limits);
  raw->Send(c2, Channel::Reliable, hello2.Data());
  for (int i = 0; i < 5; ++i) step();
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0xFF) {
      if (i > start) {
        Channel ch = (start & 1) ? Channel::Unreliable : Channel::Reliable;
        raw->Send(c2, ch, std::span(data + start, i - start));
        step();
      }
      start = i + 1;
    }
  }
  for (int i = 0; i < 3; ++i) step();
  server.Shutdown();
  return 0;
}
