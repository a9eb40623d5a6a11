#include "game/match/ButtonExit1.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/match/ProgressBar.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

namespace {
constexpr float kLoadDelay = 0.3f;  // lets the leave reach the others before the scene goes
}  // namespace

void ButtonExit1::ButtonX() {
  // The marker stops first: a character about to be destroyed must not publish "scalePos".
  if (ProgressBar* bar = progressBar.Get())
    bar->checkPosPers = false;
  else
    app().log().Info("progressBar bar null");

  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().InRoom())
    session->DestroyPlayerObjects(session->client().LocalPlayerNumber());

  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ZapuskInInvoke();

  StartRoutine(DisconnectAndLoad());
}

Routine ButtonExit1::DisconnectAndLoad() {
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsConnected() && session->client().InRoom()) {
    // Inactive rather than gone: the room keeps the seat for its time-to-live.
    session->client().LeaveRoom(true);
    while (session->client().InRoom()) co_await NextFrame{};
  }
  co_await WaitSeconds{kLoadDelay};
  InvokeLoadScene();
}

void ButtonExit1::InvokeLoadScene() { app().scenes().LoadScene(Scenes::kEntry); }

const OperationTable* ButtonExit1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ButtonX", &ButtonExit1::ButtonX),
      OperationTable::Op("InvokeLoadScene", &ButtonExit1::InvokeLoadScene),
  };
  return &table;
}

}  // namespace romp::game
