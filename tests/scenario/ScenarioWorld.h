#pragma once

// A server and several game apps in one process: the apps step in lock step on the
// simulation's clock, the server and the simulated network on the same clock.

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Simulation.h"
#include "net/SimNetwork.h"
#include "net/server/Server.h"
#include "net/sync/NetworkSession.h"

namespace romp::test {

class ScenarioWorld {
 public:
  static constexpr const char* kServerAddress = "server";

  explicit ScenarioWorld(net::SimSettings sim = {}, double frameSeconds = 1.0 / 60.0)
      : network_(sim), simulation_(frameSeconds) {
    serverLog_.SetEcho(false);
    serverEndpoint_ = network_.CreateEndpoint(kServerAddress);
    server_ = std::make_unique<net::Server>(net::ServerSettings{}, *serverEndpoint_, serverLog_);
    simulation_.AddStepHook([this](double now) {
      network_.SetNow(now);
      server_->Service(now);
    });
  }
  ~ScenarioWorld() {
    // Apps (and their sessions) go before the network they talk through.
    apps_.clear();
  }

  // An app with a network session, not yet connected. setUp registers its scenes and
  // templates before the session exists, as the game does at start-up.
  App& AddApp(const std::string& name, const std::function<void(App&)>& setUp = {}) {
    apps_.push_back(std::make_unique<App>(QuietApp(name, apps_.size() + 1)));
    App& app = *apps_.back();
    if (setUp) setUp(app);
    net::ClientSettings settings;
    settings.userId = "user-" + name;
    settings.nickname = name;
    settings.serverAddress = kServerAddress;
    net::NetworkSession::Attach(app, settings, network_.CreateEndpoint(name));
    simulation_.Adopt(app);
    return app;
  }

  static net::NetworkSession& Session(App& app) { return *net::NetworkSession::Of(app); }
  static net::Client& ClientOf(App& app) { return Session(app).client(); }

  Simulation& sim() { return simulation_; }
  net::SimNetwork& network() { return network_; }
  net::Server& server() { return *server_; }
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return simulation_.RunUntil(done, seconds);
  }
  void Seconds(double s) { simulation_.StepSeconds(s); }

 private:
  net::SimNetwork network_;
  Log serverLog_;
  std::unique_ptr<net::Endpoint> serverEndpoint_;
  std::unique_ptr<net::Server> server_;
  Simulation simulation_;
  std::vector<std::unique_ptr<App>> apps_;
};

}  // namespace romp::test
