/*
 * Carries a character's position over the network stream and moves the copies smoothly between
 * updates. Awake subscribes to the view, OnSerializeView writes the position or takes in a new
 * target and speed, and Update moves towards that target. The two share timeToserialize: Update
 * adds up frame time, and a receipt turns it into a rate and clears it.
 */
#include "game/match/PlayerSynchronizationPosition.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void PlayerSynchronizationPosition::Awake() {
  svyazView = GetComponent<net::NetworkView>();
  if (svyazView) svyazView->Observe(this);
}

void PlayerSynchronizationPosition::Start() {
  if (auto* session = net::NetworkSession::Of(app()))
    svyazFps = static_cast<float>(session->serializationRate());
  smoothPosition = transform().position();
  lastPosition = smoothPosition;
}

bool PlayerSynchronizationPosition::IsRemote() const {
  return svyazView && svyazView->viewId() != 0 && !svyazView->isMine();
}

void PlayerSynchronizationPosition::OnSerializeView(net::NetworkStream& stream) {
  if (stream.IsWriting()) {
    Vector3 own = transform().position();
    stream.Serialize(own);
    return;
  }
  Vector3 received = lastPosition;
  stream.Serialize(received);
  // No time since the last update counts as the fastest rate (1 / 0 clamped).
  svyazFps = timeToserialize > 0 ? Mathf::Clamp(1.0f / timeToserialize, 1.0f, 100.0f) : 100.0f;
  lastPosition = received;
  // A gap of 0.5 units after 0.1 s gives a rate of 10 and a speed of 5 units per second, before
  // slower is applied.
  calculatedSpeed = Vector3::Distance(transform().position(), lastPosition) * svyazFps;
  timeToserialize = 0;
  received_ = true;
}

void PlayerSynchronizationPosition::Update() {
  // Before the first receipt lastPosition is only the copy's own starting point, not a target.
  if (!IsRemote() || !received_) return;
  Vector3 current = transform().position();
  float distance = Vector3::Distance(current, lastPosition);
  if (distance > teleportDistance) {
    current = lastPosition;
    app().log().Info("teleport");
  }
  // Eases off close to the target: full speed from 3 units away, 0.8 at 2.4, and 0.6 from 1.8
  // down.
  slower = Mathf::Clamp(distance / 3.0f, 0.6f, 1.0f);
  smoothPosition = Vector3::MoveTowards(current, lastPosition,
                                        slower * calculatedSpeed * app().time().deltaTime());
  transform().SetPosition(smoothPosition);
  timeToserialize += app().time().deltaTime();
}

}  // namespace romp::game
