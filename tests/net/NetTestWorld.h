#pragma once

// A server and clients on one simulated network and clock, for scenario tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "net/SimNetwork.h"
#include "net/client/Client.h"
#include "net/server/Server.h"

namespace romp::net::test {

// Writes down every callback as a line, so a test can compare whole sequences.
struct Recorder : ClientListener {
  std::vector<std::string> lines;
  std::vector<std::vector<RoomListEntry>> roomLists;
  struct Event {
    uint8_t code;
    Value payload;
    uint32_t sender;
  };
  std::vector<Event> events;
  std::vector<std::pair<uint32_t, Value>> streams;

  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Has(const std::string& line) const;
  size_t Count(const std::string& prefix) const;
  // Lines that start with the prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const;

  void OnConnected() override { Add("connected"); }
  void OnDisconnected(DisconnectCause cause) override {
    Add("disconnected:" + std::string(DisconnectCauseName(cause)));
  }
  void OnJoinedLobby() override { Add("lobby"); }
  void OnLeftLobby() override { Add("left-lobby"); }
  void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) override {
    roomLists.push_back(rooms);
    Add("roomlist:" + std::to_string(rooms.size()));
  }
  void OnCreatedRoom() override { Add("created"); }
  void OnCreateRoomFailed(ErrorCode code, const std::string&) override {
    Add("create-failed:" + std::string(ErrorCodeName(code)));
  }
  void OnJoinedRoom() override { Add("joined"); }
  void OnJoinRoomFailed(ErrorCode code, const std::string&) override {
    Add("join-failed:" + std::string(ErrorCodeName(code)));
  }
  void OnJoinRandomFailed(ErrorCode code, const std::string&) override {
    Add("random-failed:" + std::string(ErrorCodeName(code)));
  }
  void OnLeftRoom() override { Add("left"); }
  void OnPlayerEntered(const Player& p) override { Add("entered:" + std::to_string(p.number)); }
  void OnPlayerLeft(const Player& p, bool keepsSeat) override {
    Add("player-left:" + std::to_string(p.number) + (keepsSeat ? ":inactive" : ""));
  }
  void OnHostChanged(uint32_t host) override { Add("host:" + std::to_string(host)); }
  void OnRoomPropertiesChanged(const PropertyMap& changed, uint32_t writer) override {
    Add("room-props:" + ToString(changed) + ":by" + std::to_string(writer));
  }
  void OnPlayerPropertiesChanged(const Player& p, const PropertyMap& changed,
                                 uint32_t writer) override {
    Add("player-props:" + std::to_string(p.number) + ":" + ToString(changed) + ":by" +
        std::to_string(writer));
  }
  void OnPropertiesFailed(uint32_t target, ErrorCode code) override {
    Add("props-failed:" + std::to_string(target) + ":" + std::string(ErrorCodeName(code)));
  }
  void OnEvent(uint8_t code, const Value& payload, uint32_t sender) override {
    events.push_back({code, payload, sender});
    Add("event:" + std::to_string(code) + ":from" + std::to_string(sender));
  }
  void OnObjectCreated(const ObjectInfo& o) override {
    Add("object:" + std::to_string(o.viewId) + ":" + o.templateName);
  }
  void OnObjectsDestroyed(const std::vector<uint32_t>& ids) override {
    std::string s = "destroyed:";
    for (size_t i = 0; i < ids.size(); ++i) s += (i ? "," : "") + std::to_string(ids[i]);
    Add(s);
  }
  void OnStream(uint32_t viewId, uint32_t, const Value& data) override {
    streams.push_back({viewId, data});
  }
  void OnSceneChanged(const SceneInfo& scene) override {
    Add("scene:" + (scene.number >= 0 ? std::to_string(scene.number) : scene.name));
  }
  void OnOperationFailed(OpCode op, ErrorCode code, const std::string&) override {
    Add("op-failed:" + std::string(OpCodeName(op)) + ":" + std::string(ErrorCodeName(code)));
  }
};

class NetTestWorld {
 public:
  struct Peer {
    std::string name;
    Log log;
    std::unique_ptr<Endpoint> endpoint;
    std::unique_ptr<Client> client;
    Recorder rec;
    Client& operator*() { return *client; }
    Client* operator->() { return client.get(); }
  };

  explicit NetTestWorld(ServerSettings settings = {}, SimSettings sim = {});
  ~NetTestWorld();

  // A client with its own endpoint, not yet connected.
  Peer& AddClient(const std::string& name, const std::string& gameVersion = "1");
  // Adds a client, connects it and waits until it is connected (and in the lobby if asked).
  Peer& Connected(const std::string& name, bool joinLobby = false);
  // Advances the clock in steps, servicing the server and every client each step.
  void Step(double seconds);
  // Steps until the condition holds or the time is up; false on time-out.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 5);

  SimNetwork& Network() { return network_; }
  Server& GetServer() { return *server_; }
  Log& ServerLog() { return serverLog_; }
  double Now() const { return network_.Now(); }
  static constexpr const char* kServerAddress = "server";
  double stepSeconds = 0.01;
  // How long the server's read takes each step: it sends what is due that much later.
  double serverReadSeconds = 0;
  // Called every step after the server, for test peers that are not Clients.
  std::vector<std::function<void(double)>> tickers;

 private:
  SimNetwork network_;
  Log serverLog_;
  std::unique_ptr<Endpoint> serverEndpoint_;
  std::unique_ptr<Server> server_;
  std::vector<std::unique_ptr<Peer>> peers_;
};

// Room options as the game's rooms use them.
RoomOptions GameRoom(uint8_t maxPlayers, uint32_t ttlMs = 0);

}  // namespace romp::net::test
