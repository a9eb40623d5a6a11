#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "net/Endpoint.h"
#include "net/SimNetwork.h"

namespace romp::net {

// An endpoint of a SimNetwork. Made only by SimNetwork::CreateEndpoint.
class SimEndpoint final : public Endpoint {
 public:
  SimEndpoint(SimNetwork& network, std::string address);
  ~SimEndpoint() override;

  ConnectionId Connect(std::string_view address) override;
  bool Send(ConnectionId connection, Channel channel, std::span<const uint8_t> data) override;
  void Disconnect(ConnectionId connection) override;
  void Poll(const Handler& handler, int waitMs = 0) override;
  void Flush() override {}
  std::string LocalAddress() const override { return address_; }

 private:
  friend class SimNetwork;

  enum class Kind : uint8_t { Connect, Accept, Data, Close, Timeout, ConnectFailed };
  struct Item {
    Kind kind = Kind::Data;
    ConnectionId connection = 0;      // the receiver's id (0 for Connect)
    ConnectionId peerConnection = 0;  // the sender's id (Connect, Accept)
    std::string fromAddress;          // Connect and Accept
    Channel channel = Channel::Reliable;
    std::vector<uint8_t> data;
  };
  struct Connection {
    std::string peerAddress;
    ConnectionId peerConnection = 0;
    bool established = false;
    double lastReliableAt = 0;  // keeps our reliable packets in order at the peer
  };
  using Key = std::pair<double, uint64_t>;  // delivery time, then send order

  void Schedule(double at, Item item) {
    inbox_.emplace(Key{at, network_.NextSeq()}, std::move(item));
  }
  // The one-way delay of a packet we send, or a negative number when it is lost.
  double Delay(bool reliable);
  // Sends a control item to the peer of a connection, ordered after its reliable data.
  void SendControl(Connection& c, Item item);
  void SeverAll();

  SimNetwork& network_;
  std::string address_;
  SimLinkSettings link_;
  bool severed_ = false;
  ConnectionId nextId_ = 0;
  std::unordered_map<ConnectionId, Connection> connections_;
  std::multimap<Key, Item> inbox_;
};

}  // namespace romp::net
