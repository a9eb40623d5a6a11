/*
 * Carries a character's emotion between clients: SetState raises a room event holding the emotion
 * and this view's id, and OnEvent filters what arrives by code, payload shape and id before it
 * sets the animator's integer. Both directions need `view`, which Awake fills when it was left
 * empty.
 */
#include "game/hub/PersAnimSenderNReseiver.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"

namespace romp::game {

void PersAnimSenderNReseiver::Awake() {
  if (!view) view = GetComponent<net::NetworkView>();
}

void PersAnimSenderNReseiver::SetState(int n) {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom() || !view) return;
  // The order is the wire format: OnEvent reads the emotion at index 0 and the view id at index 1.
  net::ValueArray payload{net::Value(static_cast<int32_t>(n)),
                          net::Value(static_cast<int32_t>(view->viewId()))};
  session->client().RaiseEvent(EventCodes::kEmotion, net::Value(std::move(payload)), true);
}

void PersAnimSenderNReseiver::OnEvent(uint8_t code, const net::Value& payload, uint32_t) {
  // Id 0 is refused, since a payload carrying 0 would otherwise match a view whose id is 0.
  if (code != EventCodes::kEmotion || !view || view->viewId() == 0) return;
  const net::Value* emotion = payload.At(0);
  const net::Value* id = payload.At(1);
  // Anything but [int, int] is not an emotion event of ours.
  if (!emotion || !id || emotion->Type() != net::ValueType::Int ||
      id->Type() != net::ValueType::Int)
    return;
  // SetState sent the unsigned id as a signed integer; casting back restores the same value for
  // the comparison.
  if (static_cast<uint32_t>(id->AsInt()) != view->viewId()) return;
  int n = emotion->AsInt();
  app().log().Debug("SetEmotion " + std::to_string(n));
  if (anim) anim->SetInteger("emotions", n);
}

const OperationTable* PersAnimSenderNReseiver::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SetState", &PersAnimSenderNReseiver::SetState),
  };
  return &table;
}

}  // namespace romp::game
