/*
 * Sets up the copies of characters that other clients control, and tells this client's own objects
 * from them.
 */
#include "game/core/RemoteCopy.h"

#include "engine/GameObject.h"
#include "net/sync/NetworkView.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

void SetUpRemoteCopy(Rigidbody* body, Collider* collider, AudioSource* sound, float volume) {
  if (body) {
    body->SetInterpolation(RigidbodyInterpolation::None);
    body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    body->SetIsKinematic(true);
  }
  if (collider) collider->SetEnabled(false);
  if (sound) sound->SetVolume(volume);
}

bool IsOwnCopy(const GameObject& object) {
  auto* view = object.GetComponent<net::NetworkView>();
  // The order matters: isMine is asked only once a view with a session is known, so objects
  // without either count as own.
  return !view || !view->session() || view->isMine();
}

}  // namespace romp::game
