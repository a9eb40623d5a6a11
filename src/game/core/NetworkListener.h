#pragma once

#include "engine/Component.h"
#include "net/client/ClientListener.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

// A component that hears the network while it is enabled: it subscribes to the app's session
// in OnEnable and unsubscribes in OnDisable. `Base` is the component class it extends (a hook
// that other layers find by type, or plain Component). A class that needs more on enable or
// disable calls these first.
template <typename Base = Component>
class NetworkListener : public Base, public net::ClientListener {
 public:
  void OnEnable() override {
    if (auto* session = net::NetworkSession::Of(this->app()))
      session->AddCallbackTarget(*this, *this);
  }
  void OnDisable() override {
    // Removing twice is harmless, so an explicit early stop may call this too.
    if (auto* session = net::NetworkSession::Of(this->app())) session->RemoveCallbackTarget(*this);
  }
};

}  // namespace romp::game
