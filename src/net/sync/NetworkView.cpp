/*
 * Ties a networked object to its session: Bind stores the session and identity, and the ownership
 * and owner lookups then go through that session. Outgoing and incoming state both run through the
 * same list of observed components, which share one stream. Without a session the lookups give
 * false or an empty string.
 */
#include "net/sync/NetworkView.h"

#include <algorithm>

#include "net/sync/NetworkSession.h"

namespace romp::net {

namespace {
// Returned by reference when no owner is found, so it has to outlive the call.
const std::string kEmpty;  // immutable
}

bool NetworkView::isMine() const {
  if (!session_) return false;
  const Client& c = session_->client();
  if (owner_ == 0) return c.IsHost() || c.OfflineMode();
  return owner_ == c.LocalPlayerNumber();
}

const std::string& NetworkView::ownerNickname() const {
  const Player* p = session_ ? session_->FindPlayer(owner_) : nullptr;
  return p ? p->nickname : kEmpty;
}

const std::string& NetworkView::ownerUserId() const {
  const Player* p = session_ ? session_->FindPlayer(owner_) : nullptr;
  return p ? p->userId : kEmpty;
}

void NetworkView::Observe(NetworkObserved* observed) {
  // A component listed twice would be serialized twice and shift everything after it in the
  // stream.
  if (observed && std::find(observed_.begin(), observed_.end(), observed) == observed_.end())
    observed_.push_back(observed);
}

void NetworkView::StopObserving(NetworkObserved* observed) { std::erase(observed_, observed); }

void NetworkView::Bind(NetworkSession& session, uint32_t viewId, uint32_t owner,
                       std::string templateName, Value data) {
  session_ = &session;
  viewId_ = viewId;
  owner_ = owner;
  templateName_ = std::move(templateName);
  data_ = std::move(data);
}

void NetworkView::WriteStream(NetworkStream& stream) {
  for (NetworkObserved* o : observed_) o->OnSerializeView(stream);
}

void NetworkView::ReadStream(const ValueArray& data) {
  NetworkStream stream(data);
  // Nothing here separates one component's values from the next, so both ends must observe them in
  // the same order.
  for (NetworkObserved* o : observed_) o->OnSerializeView(stream);
}

void NetworkView::OnDestroy() {
  if (session_) session_->OnViewDestroyed(*this, remoteDestroy_);
}

}  // namespace romp::net
