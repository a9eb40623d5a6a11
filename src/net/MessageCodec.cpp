/*
 * Turns received bytes into one message of the expected direction, or into a lone value, and also
 * writes and measures values. The first byte selects a variant alternative by its kType, that
 * type's Serialize reads the body, and the reader must then stand at its end. The caller's output
 * is assigned after all of this has succeeded, which keeps a failed decode from half-filling it.
 */
#include "net/MessageCodec.h"

#include <utility>

namespace romp::net {

namespace {

// Walks the alternatives by recursion on I: type byte 2 misses HelloMsg (1) at I = 0 and matches
// PingMsg at I = 1.
template <class Variant, size_t I = 0>
bool DecodeAlternative(uint8_t type, WireReader& r, Variant& out) {
  if constexpr (I == std::variant_size_v<Variant>) {
    return r.Fail("unknown message type");
  } else {
    using M = std::variant_alternative_t<I, Variant>;
    if (static_cast<uint8_t>(M::kType) != type)
      return DecodeAlternative<Variant, I + 1>(type, r, out);
    M msg{};
    if (!Serialize(r, msg)) return false;
    if (!r.AtEnd()) return r.Fail("stray bytes after message");
    out = std::move(msg);
    return true;
  }
}

template <class Variant>
bool DecodeAny(std::span<const uint8_t> data, const WireLimits& limits, uint32_t maxBytes,
               Variant& out, const char** error) {
  WireReader r(data, limits);
  uint8_t type = 0;
  bool ok = false;
  // The size is checked before any byte is parsed.
  if (data.size() > maxBytes) {
    r.Fail("message too large");
  } else if (r.U8(type)) {
    ok = DecodeAlternative(type, r, out);
  }
  if (!ok && error) *error = r.Error();
  return ok;
}

}  // namespace

bool DecodeClientMessage(std::span<const uint8_t> data, const WireLimits& limits,
                         ClientMessage& out, const char** error) {
  return DecodeAny(data, limits, limits.maxClientMessageBytes, out, error);
}

bool DecodeServerMessage(std::span<const uint8_t> data, const WireLimits& limits,
                         ServerMessage& out, const char** error) {
  return DecodeAny(data, limits, limits.maxServerMessageBytes, out, error);
}

bool DecodeValue(std::span<const uint8_t> data, const WireLimits& limits, Value& out,
                 const char** error) {
  WireReader r(data, limits);
  Value v;
  bool ok = SerializeValue(r, v) && (r.AtEnd() || r.Fail("stray bytes after value"));
  if (!ok) {
    if (error) *error = r.Error();
    return false;
  }
  out = std::move(v);
  return true;
}

bool EncodeValue(const Value& value, std::vector<uint8_t>& out, const WireLimits& limits) {
  WireWriter w(out, limits);
  return SerializeValue(w, const_cast<Value&>(value));
}

size_t MeasureValueBytes(const Value& value) {
  // The limits are raised to the maximum because the result of SerializeValue is ignored below; a
  // failure part-way would give too small a size.
  WireLimits generous;
  generous.maxStringBytes = UINT32_MAX;
  generous.maxElements = UINT32_MAX;
  generous.maxKeyBytes = UINT32_MAX;
  generous.maxDepth = UINT32_MAX;
  WireMeasurer m(generous);
  SerializeValue(m, const_cast<Value&>(value));
  return m.Bytes();
}

}  // namespace romp::net
