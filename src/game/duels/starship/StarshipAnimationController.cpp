/*
 * Gives a starship its colour, tilts its model and carries its x and y from the owner's copy to
 * the others. FixedUpdate measures movement per physics step, and Update turns that into a
 * smoothed tilt on both kinds of copy. Where the ship is another player's, Update also advances z
 * locally and closes on vec, which OnEvent sets; on the owner's copy it sends the position
 * instead. isMine1, set in Start, picks the role.
 */
#include "game/duels/starship/StarshipAnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/IndexClamp.h"
#include "game/core/NetworkKeys.h"
#include "game/duels/starship/StarshipController.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

void StarshipAnimationController::Start() {
  if (!childRot && gameObject().childCount() > 0) childRot = gameObject().GetChild(0);
  // Set before movement is measured, or the ship's distance from the origin would read as a burst
  // of speed.
  oldpos = transform().position();
  if (!view) view = GetComponent<net::NetworkView>();
  isMine1 = view && view->isMine();
  // Until the first event arrives, a copy holds its starting x and y.
  vec = {oldpos.x, oldpos.y};
  Paint();
}

// The colour of the owner's place in the player list, the same on every client.
void StarshipAnimationController::Paint() {
  MeshRenderer* renderer = meshRenderer.Get();
  auto* session = net::NetworkSession::Of(app());
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (!renderer || !view || !room || mat.empty()) return;
  int place = 0;
  for (const auto& [number, player] : room->players) {
    if (number == view->ownerNumber()) break;
    ++place;
  }
  if (const auto index = ClampIndex(app().log(), "starship colour", place, mat.size()))
    renderer->SetMaterial(mat[*index]);
}

void StarshipAnimationController::FixedUpdate() {
  const Vector3 p = transform().position();
  y = (p.y - oldpos.y) * kSpeedScale;
  // z comes from the sideways x movement: 0.05 units in a step ask for 0.05 * 300 = 15 degrees,
  // and 0.1 already reaches the limit.
  z = (p.x - oldpos.x) * kSpeedScale;
  oldpos = p;
}

void StarshipAnimationController::Update() {
  const float dt = app().time().deltaTime();
  if (!isMine1) {
    Transform& t = transform();
    Vector3 p = t.position();
    if (start) p.z += speed * dt;
    // The target has the copy's own z, so this closes x and y without holding back the flight.
    t.SetPosition(Vector3::MoveTowards(p, {vec.x, vec.y, p.z}, kFollowSpeed * dt));
  }
  Tilt(dt);
  if (isMine1) SendCurrentPos();
}

void StarshipAnimationController::Tilt(float dt) {
  // At the default 50 degrees per second, a tilt from 0 to the limit of 30 takes 0.6 s.
  smoothY = std::clamp(Mathf::MoveTowards(smoothY, y, smoothValue * dt), -kTiltLimit, kTiltLimit);
  smoothZ = std::clamp(Mathf::MoveTowards(smoothZ, z, smoothValue * dt), -kTiltLimit, kTiltLimit);
  if (GameObject* model = childRot.Get())
    model->transform().SetLocalEulerAngles({0, smoothY, smoothZ});
}

// At the stream rate, not every frame: a fast machine would otherwise send more messages than
// the server takes from one client and be cut off.
void StarshipAnimationController::SendCurrentPos() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !view || !session->client().InRoom()) return;
  const double now = app().time().unscaledTime();
  if (now < nextSendAt_) return;
  // A rate of 10 gives a gap of 0.1 s; the floor of 1 keeps a zero rate from dividing by zero.
  nextSendAt_ = now + 1.0 / std::max(session->serializationRate(), 1.0);
  const Vector3 p = transform().position();
  session->client().RaiseEvent(
      EventCodes::kStarshipPosition,
      net::Value(net::ValueArray{net::Value(net::Vector2{p.x, p.y}),
                                 net::Value(static_cast<int32_t>(view->viewId()))}),
      false);
  ++sentPositions;
}

void StarshipAnimationController::OnEvent(uint8_t code, const net::Value& payload,
                                          uint32_t sender) {
  if (code != EventCodes::kStarshipPosition || isMine1 || !view) return;
  const net::ValueArray& items = payload.AsArray();
  const bool shaped = items.size() == 2 && items[0].Type() == net::ValueType::Vector2 &&
                      items[1].Type() == net::ValueType::Int;
  if (!shaped) {
    ++droppedPositions;
    return;
  }
  // Events about other ships arrive here too, so this is normal and not counted as dropped.
  if (static_cast<uint32_t>(items[1].AsInt()) != view->viewId()) return;  // another ship's
  if (sender != view->ownerNumber()) {
    ++droppedPositions;
    app().log().Warning("StarshipAnimationController: event 121 about view " +
                        std::to_string(view->viewId()) + " from player " + std::to_string(sender) +
                        ", who does not own it; dropped");
    return;
  }
  const net::Vector2 heard = items[0].AsVector2();
  // The clamp below would let NaN through to vec, as its comparisons are false.
  if (!std::isfinite(heard.x) || !std::isfinite(heard.y)) {
    ++droppedPositions;
    return;
  }
  // Nothing a peer says takes its ship out of the corridor.
  vec = {std::clamp(heard.x, -StarshipController::kMaxX, StarshipController::kMaxX),
         std::clamp(heard.y, -StarshipController::kMaxY, StarshipController::kMaxY)};
}

}  // namespace romp::game
