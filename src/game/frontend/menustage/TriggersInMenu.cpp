#include "game/frontend/menustage/TriggersInMenu.h"

#include <string>

#include "engine/App.h"
#include "engine/Random.h"
#include "game/core/RemoteCopy.h"
#include "game/online/LobbyManager5.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace romp::game {

bool TriggersInMenu::PortalOf(std::string_view name, int& portal) {
  for (int n = kFirstPortal; n <= kLastPortal; ++n) {
    if (name == std::to_string(n)) {
      portal = n;
      return true;
    }
  }
  return false;
}

void TriggersInMenu::Awake() {
  // Only the owner's copy walks into things; the others follow the stream.
  if (!IsOwnCopy(gameObject())) SetEnabled(false);
}

void TriggersInMenu::Start() {
  lobbyManager5 = app().scenes().FindObjectOfType<LobbyManager5>();
  startPos = transform().position();
}

void TriggersInMenu::OnTriggerEnter(Collider& other) {
  if (enabled()) Enter(other.gameObject().name());
}

void TriggersInMenu::Enter(std::string_view triggerName) {
  if (triggerName == "-3") {
    Random& random = app().random();
    transform().SetPosition(
        {kLedgeX + random.Range(-1.0f, 1.0f), kLedgeY, kLedgeZ + random.Range(-1.0f, 1.0f)});
  } else if (triggerName == "99") {
    transform().SetPosition(startPos);
  } else if (int portal = 0; PortalOf(triggerName, portal)) {
    StartPortal(portal);
    return;
  } else {
    return;
  }
  if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
}

void TriggersInMenu::StartPortal(int portal) {
  LobbyManager5* lobby = lobbyManager5.Get();
  if (!lobby) {
    // A stage opened without the hub lobby has no way into a game.
    app().log().Warning("TriggersInMenu: no hub lobby in the scene; portal " +
                        std::to_string(portal) + " does nothing");
    return;
  }
  // Off first: two portals touched in one step start one trip.
  SetEnabled(false);
  if (portal >= kFirstFullGamesPortal)
    lobby->ConnectToPortalFullGames(portal);
  else
    lobby->ConnectToPortal(portal);
}

}  // namespace romp::game
