/*
 * Brings the client online when the scene starts and enables the start button once that has
 * happened. OnConnected is reached by the network callback or directly from Start.
 */
#include "game/frontend/testing/ConnectToServer.h"

#include "engine/App.h"
#include "game/online/MasterManager.h"
#include "present/ui/Button.h"

namespace romp::game {

void ConnectToServer::Start() {
  // Switched off before any early return, so it also stays off when there is no session.
  if (Button* start = btnStart.Get()) start->SetInteractable(false);
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("ConnectToServer: the app has no network session");
    return;
  }
  net::Client& client = session->client();
  // Opened from a scene that had connected already: no callback will come.
  if (client.IsConnected()) {
    OnConnected();
    return;
  }
  MasterManager::PrepareConnection(app(), client.Settings());
  client.Connect();
}

void ConnectToServer::OnConnected() {
  app().log().Info("OnConnected");
  if (Button* start = btnStart.Get()) start->SetInteractable(true);
  auto* session = net::NetworkSession::Of(app());
  // Start may call this with a client that is already in a lobby or room.
  if (session && !session->client().InLobby() && !session->client().InRoom())
    session->client().JoinLobby();
}

}  // namespace romp::game
