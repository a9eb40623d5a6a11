/*
 * Moves the fields of one object update into or out of an ordered list of values. Each Serialize
 * overload appends when writing and takes the next value when reading, so both sides must call
 * them in the same order.
 */
#include "net/sync/NetworkStream.h"

namespace romp::net {

const Value& NetworkStream::ReceiveNext() {
  static const Value kNull;  // immutable
  // Running out yields null without advancing, so fields the sender did not include keep their
  // values.
  if (!received_ || next_ >= received_->size()) return kNull;
  return (*received_)[next_++];
}

size_t NetworkStream::Remaining() const {
  return received_ && next_ < received_->size() ? received_->size() - next_ : 0;
}

// A value of the wrong type leaves the field as it was: a bad stream never corrupts state.
void NetworkStream::Serialize(int32_t& v) {
  if (writing_) return SendNext(v);
  if (const auto* p = ReceiveNext().Get<int32_t>()) v = *p;
}
void NetworkStream::Serialize(float& v) {
  if (writing_) return SendNext(v);
  // The value is consumed even when its type does not fit, which keeps later fields aligned. An
  // integer is accepted for a float.
  const Value& r = ReceiveNext();
  if (r.Type() == ValueType::Float || r.Type() == ValueType::Int) v = r.AsFloat(v);
}
void NetworkStream::Serialize(bool& v) {
  if (writing_) return SendNext(v);
  if (const auto* p = ReceiveNext().Get<bool>()) v = *p;
}
void NetworkStream::Serialize(std::string& v) {
  if (writing_) return SendNext(v);
  if (const auto* p = ReceiveNext().Get<std::string>()) v = *p;
}
void NetworkStream::Serialize(romp::Vector3& v) {
  if (writing_) return SendNext(ToNet(v));
  if (const auto* p = ReceiveNext().Get<net::Vector3>()) v = FromNet(*p);
}
void NetworkStream::Serialize(romp::Vector2& v) {
  if (writing_) return SendNext(ToNet(v));
  if (const auto* p = ReceiveNext().Get<net::Vector2>()) v = FromNet(*p);
}
void NetworkStream::Serialize(romp::Quaternion& v) {
  if (writing_) return SendNext(ToNet(v));
  if (const auto* p = ReceiveNext().Get<net::Quaternion>()) v = FromNet(*p).Normalized();
}

}  // namespace romp::net
