/*
 * Streams an object's position and rotation from its owner and moves the other copies smoothly
 * towards the last received state. OnSerializeView sets targets and speeds, and Update then moves
 * by them each frame.
 */
#include "net/sync/NetworkTransformView.h"

#include "engine/App.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::net {

void NetworkTransformView::Awake() {
  NetworkView* view = GetComponent<NetworkView>();
  if (!view) view = gameObject().AddComponent<NetworkView>();
  view->Observe(this);
  targetPosition_ = transform().position();
  targetRotation_ = transform().rotation();
}

void NetworkTransformView::OnSerializeView(NetworkStream& stream) {
  // Preloaded with the current state, so a missing or mistyped value leaves the target where the
  // object is.
  romp::Vector3 p = transform().position();
  romp::Quaternion q = transform().rotation();
  if (syncPosition) stream.Serialize(p);
  if (syncRotation) stream.Serialize(q);
  if (stream.IsWriting()) return;

  NetworkSession* session = NetworkSession::Of(app());
  double interval = session ? 1.0 / session->serializationRate() : 0.1;
  if (syncPosition) {
    // Covers the gap in one interval: 0.5 units at 10 updates per second gives 0.5 / 0.1 = 5 units
    // per second.
    positionSpeed_ =
        static_cast<float>(romp::Vector3::Distance(transform().position(), p) / interval);
    targetPosition_ = p;
    if (!received_ || romp::Vector3::Distance(transform().position(), p) > teleportDistance)
      transform().SetPosition(p);
  }
  if (syncRotation) {
    rotationSpeed_ =
        static_cast<float>(romp::Quaternion::Angle(transform().rotation(), q) / interval);
    targetRotation_ = q;
    if (!received_) transform().SetRotation(q);
  }
  received_ = true;
}

void NetworkTransformView::Update() {
  NetworkView* view = GetComponent<NetworkView>();
  // The owner's copy is never moved here, nor any copy before its first update.
  if (!received_ || !view || view->isMine()) return;
  float dt = app().time().deltaTime();
  if (syncPosition)
    transform().SetPosition(
        romp::Vector3::MoveTowards(transform().position(), targetPosition_, positionSpeed_ * dt));
  if (syncRotation)
    transform().SetRotation(romp::Quaternion::RotateTowards(transform().rotation(), targetRotation_,
                                                            rotationSpeed_ * dt));
}

}  // namespace romp::net
