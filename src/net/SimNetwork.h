#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "net/Endpoint.h"

namespace romp::net {

// How the packets an endpoint sends are shaped (its uplink).
struct SimLinkSettings {
  double latency = 0.010;  // one way, seconds
  double jitter = 0.0;     // extra delay, uniform in [0, jitter)
  double loss = 0.0;       // chance a packet is lost (reliable ones are resent)
  double duplicate = 0.0;  // chance an unreliable packet arrives twice
};

struct SimSettings {
  uint64_t seed = 1;
  SimLinkSettings link;
  double timeoutSeconds = 2.0;         // a severed connection is noticed after this
  double connectTimeoutSeconds = 2.0;  // an unreachable address fails after this
  double retransmitSeconds = 0.05;     // delay added per lost try of a reliable packet
};

class SimEndpoint;

// An in-process network of endpoints on one simulated clock. Everything that happens is a
// function of the seed, the settings and the calls made, so a test replays exactly.
// The reliable channel stays reliable and ordered under loss (lost tries cost time only),
// as a real reliable transport behaves.
class SimNetwork {
 public:
  explicit SimNetwork(SimSettings settings = {});
  ~SimNetwork();
  SimNetwork(const SimNetwork&) = delete;
  SimNetwork& operator=(const SimNetwork&) = delete;

  // An endpoint reachable at the address ("" picks "sim-N"). Destroying it acts like a crash:
  // its peers see their connections time out.
  std::unique_ptr<Endpoint> CreateEndpoint(std::string address = "");

  double Now() const { return now_; }
  void SetNow(double now);
  void Advance(double seconds) { SetNow(now_ + seconds); }

  void SetLink(std::string_view address, SimLinkSettings link);
  // The endpoint drops off the network: everything in flight to it is lost, what it sends is lost,
  // and all its connections time out on both sides. Heal lets it make new connections again.
  void Sever(std::string_view address);
  void Heal(std::string_view address);

  uint64_t PacketsSent() const { return sent_; }
  uint64_t PacketsLost() const { return lost_; }
  uint64_t PacketsDuplicated() const { return duplicated_; }

 private:
  friend class SimEndpoint;

  SimEndpoint* Find(std::string_view address) const;
  double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
  uint64_t NextSeq() { return ++seq_; }

  SimSettings settings_;
  double now_ = 0;
  std::mt19937_64 rng_;
  uint64_t seq_ = 0;
  uint64_t nextAutoAddress_ = 0;
  std::map<std::string, SimEndpoint*, std::less<>> endpoints_;
  uint64_t sent_ = 0, lost_ = 0, duplicated_ = 0;
};

}  // namespace romp::net
