/*
 * Swells the ball over the explosion's life, hides it at the end and then has the owning client
 * destroy the networked object.
 */
#include "game/duels/press/PressBoom.h"

#include "engine/App.h"
#include "game/core/SoundController2.h"
#include "game/duels/DuelLookups.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void PressBoom::Start() {
  if (SoundController2* bank = DuelLookups::Bank(app())) bank->SoundBoom();
}

void PressBoom::Update() {
  age_ += app().time().deltaTime();
  // Grows evenly: at half a second the scale is 1.1.
  const float size = kLargest * std::min(age_ / kSeconds, 1.0f);
  if (GameObject* b = ball.Get()) {
    b->transform().SetLocalScale({size, size, size});
    b->SetActive(age_ < kSeconds);
  }
  if (age_ < kSeconds || removed_) return;
  // Set on every client, so the end is handled once even if Update runs again.
  removed_ = true;
  const auto* view = GetComponent<net::NetworkView>();
  auto* session = net::NetworkSession::Of(app());
  if (session && view && view->isMine()) session->Destroy(&gameObject());
}

}  // namespace romp::game
