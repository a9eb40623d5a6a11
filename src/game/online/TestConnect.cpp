/*
 * Keeps the start menu online and switches it between a connecting panel and the mode menu. Start
 * begins the connection and shows the panel; OnConnected asks for the lobby, and OnJoinedLobby
 * brings the mode menu back. A disconnect starts the same path again through ConnectReconnect.
 * Without a network session the client lookups give null and nothing is connected.
 */
#include "game/online/TestConnect.h"

#include "engine/App.h"
#include "game/core/ClassWideValues.h"
#include "game/core/GameText.h"
#include "game/online/GameSettings.h"
#include "game/online/MasterManager.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* TestConnect::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ConnectReconnect", &TestConnect::ConnectReconnect),
  };
  return &table;
}

net::Client* TestConnect::ClientOrNull() const {
  auto* session = net::NetworkSession::Of(app());
  return session ? &session->client() : nullptr;
}

void TestConnect::Start() {
  // Set before ConnectReconnect, which may call Connect at once with these settings.
  if (net::Client* client = ClientOrNull()) client->Settings().startOffline = false;
  ConnectReconnect();
  ShowConnecting(true);
  CallModesMenu("Menu0");
  // Back from a game or the hub: the connection stayed up and rejoined the lobby while another
  // scene was open, so no lobby callback will come to this menu; hand the player on now.
  if (net::Client* client = ClientOrNull(); client && client->InLobby() && !client->InRoom())
    ShowLobby();
}

// Does nothing to a live connection beyond returning it to the lobby, so it can be called
// repeatedly. Each new attempt draws another user id and reads the nickname and version again from
// the game settings.
void TestConnect::ConnectReconnect() {
  net::Client* client = ClientOrNull();
  if (!client) {
    app().log().Error("TestConnect: the app has no network session");
    return;
  }
  if (client->IsConnected()) {
    app().log().Info("Already Connected");
    // Connected but out of the lobby (left it for a room that is gone): the lobby again.
    if (client->State() == net::ClientState::Connected) client->JoinLobby();
    return;
  }
  app().log().Info("Connecting to Server");
  net::ClientSettings& settings = client->Settings();
  settings.userId = std::to_string(app().random().Range(0, 9999999));
  net::NetworkSession::Of(app())->automaticallySyncScene = true;
  GameSettings* gameSettings = MasterManager::Gamesettings(app());
  settings.nickname = gameSettings ? gameSettings->Nickname() : std::string();
  settings.gameVersion = std::to_string(gameSettings ? gameSettings->GameVersion() : 1);
  client->Connect();
}

void TestConnect::OnConnected() {
  app().log().Info("OnConnected to Server");
  net::Client* client = ClientOrNull();
  if (!client) return;
  app().log().Info(client->Settings().nickname);
  if (!client->InLobby()) client->JoinLobby();
}

void TestConnect::OnJoinedLobby() {
  app().log().Info("Joined Lobby");
  ShowLobby();
}

void TestConnect::ShowLobby() {
  ShowConnecting(false);
  CallModesMenu("LastMenu");
}

void TestConnect::OnDisconnected(net::DisconnectCause cause) {
  app().log().Info("Disconnect from server " + std::string(net::DisconnectCauseName(cause)));
  // Comes before the early return, which skips only the menu change and not the reconnection.
  ConnectReconnect();
  // A player who chose to play alone reconnects silently.
  if (!buttonQuickGame.Get() || app().Get<ClassWideValues>().firstMenu.offlineMode) return;
  ShowConnecting(true);
  CallModesMenu("Menu0");
}

// Steps the dots 1, 2, 3, 1 and so on, at most one step a frame, because the delay is reset rather
// than carried over. The delay starts at 0, so the first frame with time passed already steps from
// 1 to 2.
void TestConnect::Update() {
  delay -= app().time().deltaTime();
  if (delay >= 0) return;
  delay = kDotSeconds;
  tochki = tochki >= 3 ? 1 : tochki + 1;
  if (Text* text = connectingTochki.Get())
    text->SetText(GameText(app(), "connect.connecting") + std::string(tochki, '.'));
}

// The two panels are set oppositely, so one replaces the other.
void TestConnect::ShowConnecting(bool connecting) {
  if (GameObject* panel = connectingPanel.Get()) panel->SetActive(connecting);
  if (GameObject* modes = modesSelectionConvas.Get()) modes->SetActive(!connecting);
}

void TestConnect::CallModesMenu(const char* operation) {
  if (Component* menu = modesMenu.Get()) menu->CallOperation(operation);
}

}  // namespace romp::game
