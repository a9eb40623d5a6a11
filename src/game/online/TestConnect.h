#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
class Text;
namespace net {
class Client;
}
}  // namespace romp

namespace romp::game {

// The start menu's connection: connects, joins the lobby and hands the player to the mode
// menu; every disconnect reconnects. The mode menu is reached through its operations "Menu0"
// (back to the first page) and "LastMenu" (the page the player was on).
class TestConnect : public NetworkListener<> {
 public:
  // Scene controls; only buttonQuickGame is read, as the sign of the full menu.
  ObjectRef<GameObject> buttonQuickGame;
  ObjectRef<GameObject> buttonLobby;
  ObjectRef<Text> textConnectedToServer;
  ObjectRef<GameObject> buttonModes;
  ObjectRef<GameObject> connectingPanel;  // shown while connecting
  ObjectRef<Component> modesMenu;         // the mode menu
  ObjectRef<Component> firstMenu;         // the start menu
  ObjectRef<GameObject> modesSelectionConvas;
  ObjectRef<Text> connectingTochki;  // the connecting dots
  int tochki = 1;                    // dots shown
  float delay = 0;                   // seconds to the next dot step

  static constexpr float kDotSeconds = 0.3f;

  void ConnectReconnect();

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

  void OnConnected() override;
  void OnJoinedLobby() override;
  void OnDisconnected(net::DisconnectCause cause) override;

 private:
  net::Client* ClientOrNull() const;
  void ShowConnecting(bool connecting);
  void ShowLobby();  // in the lobby: the mode menu's page again
  void CallModesMenu(const char* operation);
};

}  // namespace romp::game
