/*
 * Runs a server and its clients in one process over a simulated network, whose clock moves only
 * when a test steps it. Peers are added first, then Step or RunUntil drives everyone in a fixed
 * order, while each peer's recorder collects lines for the test to search.
 */
#include "NetTestWorld.h"

namespace romp::net::test {

bool Recorder::Has(const std::string& line) const {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

size_t Recorder::Count(const std::string& prefix) const { return With(prefix).size(); }

std::vector<std::string> Recorder::With(const std::string& prefix) const {
  std::vector<std::string> out;
  // Matches only at position 0, so an empty prefix selects every line.
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

NetTestWorld::NetTestWorld(ServerSettings settings, SimSettings sim) : network_(sim) {
  // A zero seed is replaced by a fixed one to keep runs repeatable.
  if (settings.seed == 0) settings.seed = 7;
  serverLog_.SetEcho(false);
  serverEndpoint_ = network_.CreateEndpoint(kServerAddress);
  server_ = std::make_unique<Server>(settings, *serverEndpoint_, serverLog_);
}

NetTestWorld::~NetTestWorld() {
  // Clients and server use the endpoints, so they must be destroyed before them.
  peers_.clear();
  server_.reset();
  serverEndpoint_.reset();
}

NetTestWorld::Peer& NetTestWorld::AddClient(const std::string& name,
                                            const std::string& gameVersion) {
  auto peer = std::make_unique<Peer>();
  peer->name = name;
  peer->log.SetEcho(false);
  peer->endpoint = network_.CreateEndpoint(name);
  ClientSettings cs;
  cs.userId = "user-" + name;
  cs.nickname = name;
  cs.gameVersion = gameVersion;
  cs.serverAddress = kServerAddress;
  peer->client = std::make_unique<Client>(cs, peer->endpoint.get(), peer->log);
  peer->client->AddListener(&peer->rec);
  // The peer lives on the heap, so the returned reference stays valid as the list grows.
  peers_.push_back(std::move(peer));
  return *peers_.back();
}

NetTestWorld::Peer& NetTestWorld::Connected(const std::string& name, bool joinLobby) {
  Peer& p = AddClient(name);
  p->Connect();
  RunUntil([&] { return p->IsConnected(); });
  if (joinLobby) {
    p->JoinLobby();
    RunUntil([&] { return p->InLobby(); });
  }
  return p;
}

void NetTestWorld::Step(double seconds) {
  double end = network_.Now() + seconds;
  // The tolerance absorbs rounding in the summed steps, which could otherwise cause one step too
  // many.
  while (network_.Now() < end - 1e-9) {
    network_.Advance(stepSeconds);
    double now = network_.Now();
    server_->Receive(now);
    server_->SendDue(now + serverReadSeconds);
    for (auto& p : peers_) p->client->Service(now);
    for (auto& t : tickers) t(now);
  }
}

bool NetTestWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  double end = network_.Now() + maxSeconds;
  // The condition is tested before the time limit, so success on the last step still counts.
  while (!done()) {
    if (network_.Now() >= end) return false;
    Step(stepSeconds);
  }
  return true;
}

RoomOptions GameRoom(uint8_t maxPlayers, uint32_t ttlMs) {
  RoomOptions o;
  o.maxPlayers = maxPlayers;
  o.playerTtlMs = ttlMs;
  o.publishUserIds = true;
  o.broadcastPropertyChanges = true;
  o.lobbyKeys = {"Start", "Mode"};
  return o;
}

}  // namespace romp::net::test
