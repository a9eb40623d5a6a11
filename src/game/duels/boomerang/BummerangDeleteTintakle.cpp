/*
 * Passes a strike up to the tentacle's control and later has the host destroy the whole tentacle,
 * once the control has set deleteTintakle.
 */
#include "game/duels/boomerang/BummerangDeleteTintakle.h"

#include "engine/App.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void BummerangDeleteTintakle::Awake() {
  if (!tintakleControl) tintakleControl = gameObject().GetComponentInParent<TintakleControl>();
}

void BummerangDeleteTintakle::HitToTarget() {
  if (TintakleControl* tentacle = tintakleControl.Get()) tentacle->SendAnimState();
}

void BummerangDeleteTintakle::Update() {
  if (!deleteTintakle || deleted) return;
  auto* session = net::NetworkSession::Of(app());
  TintakleControl* tentacle = tintakleControl.Get();
  // `deleted` stays false on the other clients, so one that becomes host later can still do the
  // removal.
  if (!session || !session->client().IsHost() || !tentacle) return;
  deleted = true;
  session->Destroy(&tentacle->gameObject());
}

}  // namespace romp::game
