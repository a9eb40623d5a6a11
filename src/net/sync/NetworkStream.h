#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "net/Value.h"

namespace romp::net {

// Engine maths <-> the service's own value types.
inline net::Vector3 ToNet(const romp::Vector3& v) { return {v.x, v.y, v.z}; }
inline net::Vector2 ToNet(const romp::Vector2& v) { return {v.x, v.y}; }
inline net::Quaternion ToNet(const romp::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline romp::Vector3 FromNet(const net::Vector3& v) { return {v.x, v.y, v.z}; }
inline romp::Vector2 FromNet(const net::Vector2& v) { return {v.x, v.y}; }
inline romp::Quaternion FromNet(const net::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// One periodic update of a networked object: the owner writes values in order, every other
// client reads them back in the same order. Serialize(x) does either, so one function serves
// both sides:  void OnSerializeView(NetworkStream& s) { s.Serialize(speed); s.Serialize(pos); }
class NetworkStream {
 public:
  // A writing stream.
  NetworkStream() : writing_(true) {}
  // A reading stream over what the owner sent.
  explicit NetworkStream(const ValueArray& received) : writing_(false), received_(&received) {}

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }

  void SendNext(Value v) { written_.push_back(std::move(v)); }
  // The next value sent by the owner; null once the stream is used up.
  const Value& ReceiveNext();
  size_t Remaining() const;

  void Serialize(int32_t& v);
  void Serialize(float& v);
  void Serialize(bool& v);
  void Serialize(std::string& v);
  void Serialize(romp::Vector3& v);
  void Serialize(romp::Vector2& v);
  void Serialize(romp::Quaternion& v);

  const ValueArray& Written() const { return written_; }
  ValueArray TakeWritten() { return std::move(written_); }

 private:
  bool writing_;
  ValueArray written_;
  const ValueArray* received_ = nullptr;
  size_t next_ = 0;
};

// A component of a networked object that streams its state opts in by implementing this and
// calling NetworkView::Observe(this) (usually in Awake).
class NetworkObserved {
 public:
  virtual ~NetworkObserved() = default;
  virtual void OnSerializeView(NetworkStream& stream) = 0;
};

}  // namespace romp::net
