#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/Messages.h"
#include "net/WireLimits.h"
#include "net/WireMeasurer.h"
#include "net/WireReader.h"
#include "net/WireWriter.h"

namespace romp::net {

// A message on the wire is its type byte followed by its body.
template <class M>
bool EncodeMessage(const M& msg, std::vector<uint8_t>& out, const WireLimits& limits,
                   const char** error = nullptr) {
  size_t start = out.size();
  WireWriter w(out, limits);
  uint8_t type = static_cast<uint8_t>(M::kType);
  // One Serialize serves reading and writing, so it takes the message by reference.
  bool ok = w.U8(type) && Serialize(w, const_cast<M&>(msg));
  if (!ok) {
    out.resize(start);
    if (error) *error = w.Error();
  }
  return ok;
}

// The encoded size (type byte included), or 0 when the message cannot be encoded.
template <class M>
size_t MeasureMessage(const M& msg, const WireLimits& limits) {
  WireMeasurer m(limits);
  uint8_t type = static_cast<uint8_t>(M::kType);
  if (!m.U8(type) || !Serialize(m, const_cast<M&>(msg))) return 0;
  return m.Bytes();
}

// Decodes one whole message; false (with the reason) when it is unknown, truncated, out of
// range, too large or followed by stray bytes. Nothing is half-filled on failure.
bool DecodeClientMessage(std::span<const uint8_t> data, const WireLimits& limits,
                         ClientMessage& out, const char** error = nullptr);
bool DecodeServerMessage(std::span<const uint8_t> data, const WireLimits& limits,
                         ServerMessage& out, const char** error = nullptr);
// A value alone, as the fuzz target and tests use it.
bool DecodeValue(std::span<const uint8_t> data, const WireLimits& limits, Value& out,
                 const char** error = nullptr);
bool EncodeValue(const Value& value, std::vector<uint8_t>& out, const WireLimits& limits);
// The encoded size of a value (as decoded values are within the limits, never 0 for them).
size_t MeasureValueBytes(const Value& value);

// The type of an encoded message (its first byte), for counters and logs.
inline uint8_t PeekType(std::span<const uint8_t> data) { return data.empty() ? 0 : data[0]; }

}  // namespace romp::net
